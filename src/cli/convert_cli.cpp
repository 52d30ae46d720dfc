/*
 * Turns the control tokens of the Convert panel and of the personal-conversion window into Window
 * actions that run later against a Calculator, writes those two panels as JSON for the report, and
 * carries out the --convert and --convert-list verbs over the unit registry. ParseConversionToken
 * checks every number in a token up front and returns nullopt for anything it cannot read, so only
 * well-formed tokens become actions; each action's lambda holds its own copies of the parsed
 * values. The verbs find families and units by their description text, print problems to stderr
 * and results to stdout, and return 2 for a wrong argument count and 1 for an unknown name, a bad
 * number or an overflow.
 */
#include "cli/convert_cli.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/convert/conversion_registry.h"
#include "engine/convert/convert_panel.h"
#include "engine/convert/personal_conversions.h"

namespace orvane::cli {

namespace {

// The whole text must be an int: from_chars takes a leading minus but no plus or spaces, so "12x",
// "" and values out of int range all give nullopt.
std::optional<int> ReadInt(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Wraps one deferred call in a single Window action.
std::vector<Action> Run(std::function<void(Calculator&)> run) {
  Action a{Action::Kind::Window};
  a.run = std::move(run);
  return {a};
}

}  // namespace

std::optional<std::vector<Action>> ParseConversionToken(std::string_view token) {
  if (token.starts_with("ASPConvert=")) {
    // 11 is the length of "ASPConvert="; e.g. "ASPConvert=1:7" gives column 1 and index 7.
    const std::string_view rest = token.substr(11);
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto column = ReadInt(rest.substr(0, colon));
    const auto index = ReadInt(rest.substr(colon + 1));
    // Only the column is range-checked (0 to 2, the same columns ConvertPanelJson reads as family,
    // from and to); the index may be any int, negative included.
    if (!column || !index || *column < 0 || *column > 2) return std::nullopt;
    return Run([c = *column, i = *index](Calculator& calc) { SelectConvertItem(calc, c, i); });
  }
  // The text is copied into a std::string because the token's view does not own its characters and
  // the action runs later.
  if (token.starts_with("EFInput="))
    return Run([text = std::string(token.substr(8))](Calculator& calc) { SetConvertInput(calc, text); });
  if (token == "BFixC" || token == "BEngC" || token == "BSciC") {
    // Any of the three names maps to its format; the last branch is only reached for "BSciC".
    const NumberFormat f = token == "BFixC" ? NumberFormat::Fix
                           : token == "BEngC" ? NumberFormat::Eng
                                              : NumberFormat::Sci;
    return Run([f](Calculator& calc) { PressConvertFormat(calc, f); });
  }
  if (token.starts_with("TBDecimalsC=")) {
    const auto n = ReadInt(token.substr(12));
    // Accepts 0 to 18 decimals inclusive.
    if (!n || *n < 0 || *n > 18) return std::nullopt;
    return Run([n = *n](Calculator& calc) { SetConvertDecimals(calc, n); });
  }
  constexpr std::string_view kWindow = "PersonalConversion.";
  // Every remaining token must be addressed to the personal-conversion window.
  if (!token.starts_with(kWindow)) return std::nullopt;
  const std::string_view control = token.substr(kWindow.size());
  if (control == "BREset") return Run([](Calculator& calc) { ResetPersonalEditor(calc); });
  if (control == "BClose") return Run([](Calculator& calc) { ClosePersonalEditor(calc); });
  // CBkFrom=I, CBkTo=I
  if (control.size() < 7 || !control.starts_with("CB") || control[2] < '1' || control[2] > '4')
    return std::nullopt;
  // The digit 1 to 4 becomes pair k = 0 to 3. The size check above needs at least one value
  // character: "CB1To=" has only 6.
  const int k = control[2] - '1';
  const std::string_view side = control.substr(3);
  bool target = false;
  std::string_view value;
  if (side.starts_with("From=")) {
    value = side.substr(5);
  } else if (side.starts_with("To=")) {
    target = true;
    value = side.substr(3);
  } else {
    return std::nullopt;
  }
  const auto index = ReadInt(value);
  // Accepts -1 to 146 inclusive.
  if (!index || *index < -1 || *index > 146) return std::nullopt;
  return Run([k, target, i = *index](Calculator& calc) { ChoosePersonalCurrency(calc, k, target, i); });
}

// The json callback turns each value into JSON text.
std::string ConvertPanelJson(const Calculator& calc, JsonText json) {
  const ConvertPanel& p = calc.Part<ConvertPanel>();
  auto item = [&p](int column, int index) {
    // An index outside the column's items, such as -1, yields an empty string instead of an error.
    const auto items = ConvertColumnItems(p, column);
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::string();
  };
  return "{\"family\": " + json(item(0, p.familyIndex)) + ", \"from\": " +
         json(item(1, p.fromIndex)) + ", \"to\": " + json(item(2, p.toIndex)) +
         ", \"input\": " + json(p.input) + ", \"result\": " + json(p.result) + "}";
}

// Shows the editor's boxes while editorFilled is set and the stored pairs otherwise: eight
// numbers, from then to for each of the four pairs.
std::string PersonalConversionJson(const Calculator& calc) {
  const PersonalConversions& p = calc.Part<PersonalConversions>();
  const bool filled = p.editorFilled;
  std::string out = "[";
  for (int k = 0; k < 4; ++k) {
    out += (k ? ", " : "") + std::to_string(filled ? p.editFrom[k] : p.from[k]);
    out += ", " + std::to_string(filled ? p.editTo[k] : p.to[k]);
  }
  return out + "]";
}

}  // namespace orvane::cli

namespace {

using orvane::ConversionRegistry;
using orvane::FamilyId;
using orvane::UnitId;

// A header line on stderr, then each name indented by two spaces.
void ListNames(const std::string& what, const std::vector<std::string>& names) {
  std::cerr << what << "\n";
  for (const auto& n : names) std::cerr << "  " << n << "\n";
}

}  // namespace

int RunConvertListVerb(const CliArgs& args) {
  // Takes no arguments; anything given is a usage error (exit 2).
  if (!args.empty()) {
    std::cerr << "usage: orvane2-cli --convert-list\n";
    return 2;
  }
  const ConversionRegistry& r = orvane::UnitRegistry();
  for (FamilyId f : r.Families()) {
    std::cout << r.FamilyDescription(f) << "\n";
    for (UnitId u : r.Units(f)) std::cout << "  " << r.UnitDescription(u) << "\n";
  }
  return 0;
}

int RunConvertVerb(const CliArgs& args) {
  if (args.size() != 4) {
    std::cerr << "usage: orvane2-cli --convert FAMILY FROM TO VALUE\n";
    return 2;
  }
  const ConversionRegistry& r = orvane::UnitRegistry();
  std::optional<FamilyId> family;
  std::vector<std::string> families;
  // Matched on the exact description text; if two families shared a description, the later one
  // would win. All names are kept for the error list.
  for (FamilyId f : r.Families()) {
    families.push_back(r.FamilyDescription(f));
    if (r.FamilyDescription(f) == args[0]) family = f;
  }
  if (!family) {
    ListNames("unknown family \"" + args[0] + "\"; the families are:", families);
    return 1;
  }
  std::vector<std::string> units;
  for (UnitId u : r.Units(*family)) units.push_back(r.UnitDescription(u));
  const auto from = r.FindUnit(*family, args[1]);
  const auto to = r.FindUnit(*family, args[2]);
  // FROM is checked before TO, so only the first unknown unit is reported.
  for (const auto& [found, name] : {std::pair{from.has_value(), args[1]}, {to.has_value(), args[2]}})
    if (!found) {
      ListNames("unknown unit \"" + name + "\" in " + args[0] + "; its units are:", units);
      return 1;
    }
  const std::string& text = args[3];
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole argument must parse and be finite; from_chars reads "inf" or "nan" but isfinite
  // turns them away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    std::cerr << "\"" << text << "\" is not a number.\n";
    return 1;
  }
  const double result = r.Convert(value, *from, *to);
  // Any non-finite result, infinite or NaN, is reported as an overflow.
  if (!std::isfinite(result)) {
    std::cerr << "Overflow\n";
    return 1;
  }
  char buf[64];
  // %.17g gives enough significant digits for a double to read back unchanged.
  std::snprintf(buf, sizeof buf, "%.17g", result);
  std::cout << buf << "\n";
  return 0;
}
