// What orvane2-cli prints: JSON for scripts and tests, a small terminal view for people.
#include <cstdio>
#include <string>

#include "cli/editor_tokens.h"
#include "cli/convert_cli.h"
#include "cli/program_verb.h"
#include "cli/session.h"

namespace orvane::cli {

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

namespace {

std::string RealString(Real v) {
  char buf[64];
  // Numbers go out as JSON strings of up to 21 significant digits, so no precision is lost to a
  // reader's JSON number type.
  std::snprintf(buf, sizeof buf, "%.21Lg", v);
  return JsonString(buf);
}

std::string DoubleString(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return JsonString(buf);
}

template <class Range, class F>
std::string JsonArray(const Range& r, F each) {
  std::string out = "[";
  bool first = true;
  for (const auto& item : r) {
    if (!first) out += ", ";
    first = false;
    out += each(item);
  }
  return out + "]";
}

// Every stored tape line, numbered from 1 to Count, whereas TapeView gives only the entries that
// are visible.
std::vector<std::string> StoredTape(const Tape& t) {
  std::vector<std::string> lines;
  for (int n = 1; n <= t.Count(); ++n) lines.push_back(t.Line(n));
  return lines;
}

std::vector<std::string> TapeView(const Tape& t) {
  std::vector<std::string> lines;
  for (int i = 1; i <= t.VisibleCount(); ++i) lines.emplace_back(t.VisibleEntry(i));
  return lines;
}

}  // namespace

std::string JsonReport(const Calculator& calc, const Observed& seen) {
  const CalcState& s = calc.State();
  std::string o = "{\n";
  // Each field ends with a comma except the one marked last. Because of this, beeps has to stay
  // last, and ProgramJsonFields' text, which carries its own trailing comma, has to be added just
  // before it.
  auto field = [&o](std::string_view name, const std::string& value, bool last = false) {
    o += "  " + JsonString(name) + ": " + value + (last ? "\n" : ",\n");
  };
  field("display", JsonString(s.display));
  field("status", JsonString(s.statusLabel));
  field("mode", std::to_string(s.mode));
  field("fn", std::to_string(s.fn));
  static constexpr const char* kLevels[4] = {"x", "y", "z", "t"};
  for (int i = 0; i < 4; ++i) field(kLevels[i], RealString(s.stack[i]));
  field("lastx", RealString(s.lastX));
  field("complex", JsonArray(s.complexStack, [](const Complex& c) {
          return "[" + DoubleString(c.real()) + ", " + DoubleString(c.imag()) + "]";
        }));
  field("tape", JsonArray(StoredTape(s.tape), JsonString));
  field("tape_view", JsonArray(TapeView(s.tape), JsonString));
  std::string keys = "{";
  bool first = true;
  // Lists the grid keys plus every KeyId from BMode1 through BMinimize, in enum order.
  for (int i = 0; i < kKeyCount; ++i) {
    KeyId k = static_cast<KeyId>(i);
    if (!IsGridKey(k) && !(k >= KeyId::BMode1 && k <= KeyId::BMinimize)) continue;
    const KeyFace& f = calc.Face(k);
    keys += std::string(first ? "\n    " : ",\n    ") + JsonString(KeyName(k)) +
            ": {\"caption\": " + JsonString(f.caption) + ", \"hint\": " + JsonString(f.hint) +
            ", \"enabled\": " + (f.enabled ? "true" : "false") + "}";
    first = false;
  }
  field("keys", keys + "\n  }");
  std::vector<std::string> panels;
  if (s.modePanelOpen) panels.push_back("mode");
  if (s.optionsPanelOpen) panels.push_back("options");
  if (s.convertPanelOpen) panels.push_back("convert");
  if (s.skinPanelOpen) panels.push_back("skin");
  if (s.stackViewVisible) panels.push_back("stack");
  field("panels", JsonArray(panels, JsonString));
  if (s.convertPanelOpen) field("convert", ConvertPanelJson(calc, JsonString));
  // PersonalConversion is always listed; ProgramEditor is listed only when ProgramEditorJson
  // returns something.
  std::vector<std::pair<std::string, std::string>> windows{
      {"PersonalConversion", PersonalConversionJson(calc)}};
  if (std::string editor = ProgramEditorJson(calc, seen); !editor.empty())
    windows.emplace_back("ProgramEditor", std::move(editor));
  field("windows", WindowsJson(windows));
  field("events", JsonArray(seen.events, JsonString));
  field("sounds", JsonArray(seen.sounds, JsonString));
  field("errors", JsonArray(seen.errors, JsonString));
  // "copied" appears only after a copy token put text on the clipboard.
  if (!seen.copied.empty()) field("copied", JsonArray(seen.copied, JsonString));
  o += ProgramJsonFields(calc, seen);
  field("beeps", std::to_string(seen.beeps), true);
  return o + "}\n";
}

std::string TextReport(const Calculator& calc, const Observed& seen) {
  const CalcState& s = calc.State();
  std::string o;
  // The paper tape first, as it scrolls above the display on the calculator.
  for (const auto& line : TapeView(s.tape))
    if (!line.empty()) o += "   | " + line + "\n";
  // A blank line separates the tape from the stack only when the stored tape has lines.
  if (s.tape.Count() > 0) o += "\n";
  static constexpr const char* kLevels[4] = {"X", "Y", "Z", "T"};
  // Prints T, Z and Y from the top down; the X level is the display line below them.
  for (int i = 3; i >= 1; --i) {
    o += std::string(kLevels[i]) + ": " + calc.StackViewText(i);
    if (calc.ComplexStackInUse()) o += "  " + calc.StackViewImaginaryText(i) + "i";
    o += "\n";
  }
  std::string display = s.display;
  const size_t width = 26;
  // Right-aligns the display in 26 columns: "3.5" gets 23 leading spaces. A longer display is left
  // as it is.
  if (display.size() < width) display.insert(0, width - display.size(), ' ');
  o += "   [" + display + "]\n";
  o += "   " + s.statusLabel + "\n";
  for (const auto& e : seen.errors) o += "   ! " + e + "\n";
  for (const auto& c : seen.copied) o += "   copied: " + c + "\n";
  for (const auto& s : seen.sounds) o += "   sound: " + s + "\n";
  return o + WindowsText();
}

}  // namespace orvane::cli
