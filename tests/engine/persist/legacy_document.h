#pragma once
// A complete state file in the first form of the file: 15-digit reals, complex parts with
// 12 decimals, raw Windows-1252 bytes. Items can be replaced or left out, to build the
// damaged files of the tests.
#include <map>
#include <optional>
#include <string>

namespace orvane::test {

// Key "Section/Element"; a value of nullopt leaves the element out.
using Overrides = std::map<std::string, std::optional<std::string>>;

inline std::string LegacyDocument(const Overrides& overrides = {}) {
  std::string doc = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<Orvane2>\n";
  std::string section;
  auto open = [&](const std::string& name) {
    section = name;
    doc += "  <" + name + ">\n";
  };
  auto close = [&] { doc += "  </" + section + ">\n"; };
  auto item = [&](const std::string& name, const std::string& value) {
    std::string text = value;
    if (auto it = overrides.find(section + "/" + name); it != overrides.end()) {
      if (!it->second) return;
      text = *it->second;
    }
    doc += "    <" + name + ">" + text + "</" + name + ">\n";
  };
  open("Options");
  item("Storage_registers", "M100");
  item("Number_format", "Sci");
  item("Decimals", "4");
  item("Angular_mode", "Deg");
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
  for (int n = 0; n < 4; ++n)
    item("PileComplex" + std::to_string(n), "1.500000000000-2.000000000000i");
  for (int n = 0; n < 100; ++n) item("Mem" + std::to_string(n), std::to_string(n) + ".5");
  for (int n = 0; n < 100; ++n)
    item("MemComplex" + std::to_string(n),
         "0.000000000000+" + std::to_string(n) + ".000000000000i");
  item("Sec_display1", " 2                          Enter");
  item("Sec_display2", "caf\xE9 \x80");  // café € as the code page writes them
  item("Sec_display3", "Total:5");
  for (int n = 4; n <= 100; ++n) item("Sec_display" + std::to_string(n), "");
  item("Main_display", "5.0000E0");
  close();
  open("Statistics");
  item("Count", "1");
  item("Data0X", "1");
  item("Data0Y", "2");
  close();
  open("Timer");
  item("Alarm", "0");
  item("Alarm_time", "0.500000000000");
  close();
  doc += "</Orvane2>\n";
  return doc;
}

}  // namespace orvane::test
