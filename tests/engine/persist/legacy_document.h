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

// Writes a state file the way the calculator lays it out: two-space indent, one item per
// line, an empty text as an empty element; items found in the overrides are replaced or
// left out.
class DocumentWriter {
 public:
  explicit DocumentWriter(const Overrides& overrides) : overrides_(overrides) {}
  void Open(const std::string& name) {
    section_ = name;
    doc_ += "  <" + name + ">\n";
  }
  void Close() { doc_ += "  </" + section_ + ">\n"; }
  void Item(const std::string& name, const std::string& value) {
    std::string text = value;
    if (auto it = overrides_.find(section_ + "/" + name); it != overrides_.end()) {
      if (!it->second) return;
      text = *it->second;
    }
    if (text.empty())
      doc_ += "    <" + name + " />\n";
    else
      doc_ += "    <" + name + ">" + text + "</" + name + ">\n";
  }
  std::string Done() { return doc_ + "</Orvane2>\n"; }

 private:
  const Overrides& overrides_;
  std::string section_;
  std::string doc_ = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<Orvane2>\n";
};

inline std::string LegacyDocument(const Overrides& overrides = {}) {
  DocumentWriter w(overrides);
  auto open = [&](const std::string& name) { w.Open(name); };
  auto close = [&] { w.Close(); };
  auto item = [&](const std::string& name, const std::string& value) { w.Item(name, value); };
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
  return w.Done();
}

}  // namespace orvane::test
