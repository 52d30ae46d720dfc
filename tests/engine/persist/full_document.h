#pragma once
// A state file holding every item of every section, none at its start-up value, laid out
// exactly as the calculator writes it (two-space indent, empty texts as empty elements,
// characters outside Windows-1252 as references). Loading it and saving back must give the
// same bytes. Items can be replaced or left out, to build damaged files.
#include <string>

#include "legacy_document.h"

namespace orvane::test {

// The main display as the file's own settings (Eng, 4 decimals, "." and ",") show its X.
inline constexpr const char* kFullDocumentDisplay = "100.00E18";

inline std::string FullDocument(const Overrides& overrides = {}) {
  DocumentWriter w(overrides);
  auto open = [&](const std::string& name) { w.Open(name); };
  auto close = [&] { w.Close(); };
  auto item = [&](const std::string& name, const std::string& value) { w.Item(name, value); };
  auto n = [](int i) { return std::to_string(i); };

  open("Options");
  item("Storage_registers", "M100");
  item("Number_format", "Eng");
  item("Decimals", "4");
  item("Angular_mode", "Grad");
  item("Decimal_separator", ".");
  item("Digit_group", ",");
  item("Skin_name", "Night");
  item("Mode", "1");
  item("Fn", "2");
  close();

  open("Memory");
  item("Pile0", "1E20");
  item("Pile1", "0.1");
  item("Pile2", "-2.5E-7");
  item("Pile3", "0.333333333333333");
  item("PileComplex0", "1.500000000000-2.000000000000i");
  item("PileComplex1", "0.000000000000+1.000000000000i");
  item("PileComplex2", "-3.250000000000+0.000000000000i");
  item("PileComplex3", "123456.789000000004-0.000001000000i");
  for (int i = 0; i < 100; ++i) item("Mem" + n(i), n(i) + ".25");
  for (int i = 0; i < 100; ++i)
    item("MemComplex" + n(i), n(i) + ".500000000000" + (i == 0 ? "+" : "-") + n(2 * i) + ".000000000000i");
  for (int i = 1; i <= 100; ++i) {
    std::string line;
    switch (i % 5) {
      case 0: line = " " + n(i) + "                          Enter"; break;
      case 1: line = "Total:" + n(i); break;
      case 2: line = "caf\xE9 \x80 &#x221A;" + n(i); break;  // café € √
      case 3: line = "   "; break;
      default: line = "a &lt; b &amp;&amp; c &gt; " + n(i); break;
    }
    item("Sec_display" + n(i), line);
  }
  item("Main_display", kFullDocumentDisplay);
  close();

  open("Statistics");
  item("Count", "3");
  item("Data0X", "2000");
  item("Data0Y", "1.5");
  item("Data1X", "2001");
  item("Data1Y", "-2.75E-5");
  item("Data2X", "2002");
  item("Data2Y", "1E300");
  close();

  open("Money_Convertor");
  item("F1From", "45");
  item("F1To", "146");
  item("F2From", "0");
  item("F2To", "1");
  item("F3From", "-1");
  item("F3To", "-1");
  item("F4From", "-1");
  item("F4To", "-1");
  close();

  open("Custom_Fonction");
  for (int i = 1; i <= 36; ++i)
    item("Button" + n(i) + "Caption", i % 3 == 0 ? "" : (i % 3 == 1 ? "P" + n(i) : "&#x221A;x" + n(i)));
  close();

  open("Tracer");
  const char* functions[] = {"sin(x)", "x^2-2", "", "exp(-x)"};
  const char* derivatives[] = {"cos(x)", "2*x", "", "-exp(-x)"};
  const char* colours[] = {"255", "16711680", "30", "-16744448"};
  for (int i = 0; i < 4; ++i) {
    item("Function" + n(i), functions[i]);
    item("Color" + n(i), colours[i]);
    item("Derivative" + n(i), derivatives[i]);
    item("EquationCheck" + n(i), i % 2 == 0 ? "-1" : "0");
    item("DerivativeCheck" + n(i), i < 2 ? "-1" : "0");
  }
  close();

  open("Timer");
  item("Alarm", "-1");
  item("Alarm_time", "0.312500000000");
  close();
  return w.Done();
}

}  // namespace orvane::test
