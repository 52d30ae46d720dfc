/*
 * Holds the Convert panel's logic over the ConvertPanel part of the calculator. Each public entry
 * opens an InputStep and does nothing while the panel is closed. A change of unit or input reads
 * the input text and looks up both units by the texts their columns show. It converts through
 * UnitRegistry, then stores the raw and formatted result. Any failure reports itself and leaves
 * the previous result standing.
 */
#include "engine/convert/convert_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/convert/conversion_registry.h"
#include "engine/core/number_text.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {

// Relies on the registry's families having ids 1, 2, 3 in column order. Index 0 is family id 1.
FamilyId FamilyOf(const ConvertPanel& p) {
  return static_cast<FamilyId>(p.familyIndex + 1);
}

// An index outside the column gives an empty text instead of throwing.
std::string ItemText(const ConvertPanel& p, int column, int index) {
  const auto items = ConvertColumnItems(p, column);
  return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::string();
}

// The input field as the calculator reads numbers: its own decimal separator, an
// optional sign and exponent; blanks around it do not count.
std::optional<Real> ReadInput(std::string_view text, char decimalSep) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Only a leading '+' is dropped; a '-' stays for ReadNumber.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::string s(text);
  // An exponent typed as 'e' is read the same as 'E'.
  std::replace(s.begin(), s.end(), 'e', 'E');
  // A text without a digit (a lone separator or sign) is no number here.
  if (s.empty() || std::none_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::nullopt;
  return ReadNumber(s, decimalSep);
}

void UpdateConversion(Calculator& c) {
  ConvertPanel& p = c.Part<ConvertPanel>();
  const auto value = ReadInput(p.input, c.Settings().decimalSep);
  // The box quotes the text as typed. The result field and lastResult keep their last values.
  if (!value) {
    c.PostEvent(EventKind::ErrorBox, "\"" + p.input + "\" is not a number.");
    return;
  }
  const ConversionRegistry& units = UnitRegistry();
  const auto from = units.FindUnit(FamilyOf(p), ItemText(p, 1, p.fromIndex));
  const auto to = units.FindUnit(FamilyOf(p), ItemText(p, 2, p.toIndex));
  // A unit text that no unit of the family has is a data error.
  if (!from || !to) return c.ShowError(texts::kDataError);
  const double input = static_cast<double>(*value);
  // An input that is not finite as a double shows Overflow before any conversion is tried.
  if (!std::isfinite(input)) return c.ShowError(texts::kOverflow);
  double result = 0;
  try {
    result = units.Convert(input, *from, *to);
  } catch (const ConversionError&) {
    return c.ShowError(texts::kDataError);
  }
  // NaN is tested first because isfinite is false for it too. A function unit given a value it
  // cannot take is a data error, not an overflow.
  if (std::isnan(result)) return c.ShowError(texts::kDataError);
  if (!std::isfinite(result)) return c.ShowError(texts::kOverflow);
  // lastResult changes only here, after every check has passed.
  p.lastResult = result;
  p.result = c.FormatDisplay(p.lastResult);
}

}  // namespace

std::vector<std::string> ConvertColumnItems(const ConvertPanel& panel, int column) {
  const ConversionRegistry& units = UnitRegistry();
  std::vector<std::string> out;
  // Columns 1 and 2 list the same units. Any other column gets an empty list, so
  // SelectConvertItem's bounds check refuses it.
  if (column == 0) {
    for (FamilyId f : units.Families()) out.push_back(units.FamilyDescription(f));
  } else if (column == 1 || column == 2) {
    for (UnitId u : units.Units(FamilyOf(panel))) out.push_back(units.UnitDescription(u));
  }
  return out;
}

std::string ConvertFamilyLabel(const ConvertPanel& panel) {
  return "Family : " + ItemText(panel, 0, panel.familyIndex);
}
std::string ConvertInputLabel(const ConvertPanel& panel) {
  return "Input : " + ItemText(panel, 1, panel.fromIndex);
}
std::string ConvertResultLabel(const ConvertPanel& panel) {
  return "Result : " + ItemText(panel, 2, panel.toIndex);
}
std::string ConvertDecimalsLabel(int decimals) {
  return "Decimals (" + std::to_string(decimals) + ")";
}

bool ConvertPanelShown(const Calculator& c) {
  return c.State().convertPanelOpen;
}

void SelectConvertItem(Calculator& c, int column, int index) {
  const InputStep step(c);
  if (!ConvertPanelShown(c)) return;
  ConvertPanel& p = c.Part<ConvertPanel>();
  if (index < 0 || index >= static_cast<int>(ConvertColumnItems(p, column).size())) return;
  switch (column) {
    case 0:
      // A new family shows its first units and converts nothing until the next change.
      p.familyIndex = index;
      // Both unit columns go back to their first items, and the return skips the conversion below.
      p.fromIndex = p.toIndex = 0;
      return;
    case 1: p.fromIndex = index; break;
    case 2: p.toIndex = index; break;
    default: return;
  }
  // With an empty input nothing is converted and no error box appears.
  if (!p.input.empty()) UpdateConversion(c);
}

void SetConvertInput(Calculator& c, std::string_view text) {
  const InputStep step(c);
  if (!ConvertPanelShown(c)) return;
  ConvertPanel& p = c.Part<ConvertPanel>();
  p.input = std::string(text);
  // Clearing the field empties the result text but keeps lastResult, which is what closing the
  // panel puts in X.
  if (p.input.empty()) {
    p.result.clear();
    return;
  }
  UpdateConversion(c);
}

void PressConvertFormat(Calculator& c, NumberFormat format) {
  const InputStep step(c);
  if (!ConvertPanelShown(c) || c.State().format == format) return;
  c.SetNumberFormat(format);
  ConvertPanel& p = c.Part<ConvertPanel>();
  // A lastResult of 0 leaves the result field's text as it was.
  if (p.lastResult != 0) p.result = c.FormatDisplay(p.lastResult);
}

void SetConvertDecimals(Calculator& c, int position) {
  const InputStep step(c);
  if (!ConvertPanelShown(c)) return;
  // Out-of-range positions are pulled in: 25 becomes 18 and -3 becomes 0. The result is then
  // reformatted whatever its value.
  c.SetAllDecimals(std::clamp(position, 0, 18));
  ConvertPanel& p = c.Part<ConvertPanel>();
  p.result = c.FormatDisplay(p.lastResult);
}

}  // namespace orvane
