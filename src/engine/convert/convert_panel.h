#pragma once
// The Convert panel's logic: the three columns of the picker (family, from, to), the
// input and result fields, the format buttons and the decimals trackbar. The window
// forwards each change here and paints what ConvertPanel holds; the CLI does the same.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/calculator.h"

namespace orvane {

struct ConvertPanel {
  int familyIndex = 0;  // the family's id is this + 1
  int fromIndex = 0;
  int toIndex = 0;
  std::string input = "1";  // the input field's text
  std::string result;       // the result field's text
  Real lastResult = 0;      // the last conversion that succeeded; closing puts it in X
  bool operator==(const ConvertPanel&) const = default;
};

// The items of a column: 0 the families, 1 and 2 the units of the selected family.
std::vector<std::string> ConvertColumnItems(const ConvertPanel& panel, int column);
std::string ConvertFamilyLabel(const ConvertPanel& panel);  // "Family : Acceleration"
std::string ConvertInputLabel(const ConvertPanel& panel);   // "Input : centigal"
std::string ConvertResultLabel(const ConvertPanel& panel);  // "Result : centigal"
std::string ConvertDecimalsLabel(int decimals);             // "Decimals (6)"

// A new selection in a column (0, 1, 2); an index the column does not hold is ignored.
void SelectConvertItem(Calculator& c, int column, int index);
// The input field's text changed: converts it, or says why it cannot.
void SetConvertInput(Calculator& c, std::string_view text);
// The panel's Fix, Eng and Sci buttons; the active one does nothing.
void PressConvertFormat(Calculator& c, NumberFormat format);
// The panel's decimals trackbar, 0..18: Decimals for the whole calculator.
void SetConvertDecimals(Calculator& c, int position);

// While the panel is open: whether a mode holding it is current.
bool ConvertPanelShown(const Calculator& c);

}  // namespace orvane
