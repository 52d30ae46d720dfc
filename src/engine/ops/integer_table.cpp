// The Integer mode's keys at the three Fn levels, and the captions that follow the base.
#include <cmath>

#include "engine/ops/ops_modes.h"
#include "engine/ops/integer_keys.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {
using namespace ops;
using K = KeyId;

// The hexadecimal digit keys (and B82) act alike at every level; their captions follow
// the base (IntegerBaseCaptions), so the tables leave them as they are.
constexpr ModeKey kHexA{K::B31, nullptr, nullptr, HexDigitKeyA};
constexpr ModeKey kHexB{K::B32, nullptr, nullptr, HexDigitKeyB};
constexpr ModeKey kHexC{K::B33, nullptr, nullptr, HexDigitKeyC};
constexpr ModeKey kHexD{K::B21, nullptr, nullptr, HexDigitKeyD};
constexpr ModeKey kHexE{K::B22, nullptr, nullptr, HexDigitKeyE};
constexpr ModeKey kHexF{K::B23, nullptr, nullptr, HexDigitKeyF};
constexpr ModeKey kOtherBase{K::B82, nullptr, nullptr, OtherBaseKey};

constexpr ModeKey kLevel0[] = {
    {K::B11, "And", "And", AndKey},
    {K::B12, "Or", "Or", OrKey},
    {K::B13, "Xor", "Xor", XorKey},
    {K::B14, "Not", "Not", NotKey},
    {K::B24, "ShL", "Shift left", ShiftLeftKey},
    {K::B34, "ShR", "Shift right", ShiftRightKey},
    kHexA,
    kHexB,
    kHexC,
    kHexD,
    kHexE,
    kHexF,
    kOtherBase,
};

constexpr ModeKey kLevel1[] = {
    {K::B11, "RoL", "Rotate left", RotateLeftKey},
    {K::B12, "RoR", "Rotate right", RotateRightKey},
    {K::B13, "Roly", "Rotate left by Y", RotateLeftByYKey},
    {K::B14, "RoRy", "Rotate right by y", RotateRightByYKey},
    {K::B24, "ShLy", "Shift left by y", ShiftLeftByYKey},
    {K::B34, "ShRy", "Shift right by y", ShiftRightByYKey},
    kHexA,
    kHexB,
    kHexC,
    kHexD,
    kHexE,
    kHexF,
    kOtherBase,
};

constexpr ModeKey kLevel2[] = {
    {K::B11, "Lj", "Left justify", LeftJustifyKey},
    {K::B12, "#B", "Count bits", BitCountKey},
    {K::B13, "1'S", "Ones complement", OnesComplementKey},
    {K::B14, "2'S", "Twos complement", TwosComplementKey},
    {K::B24, "Set", "Set X's byte of Y to 1", SetBitKey},
    {K::B34, "Reset", "Set X's byte of Y to 0", ResetBitKey},
    kHexA,
    kHexB,
    kHexC,
    kHexD,
    kHexE,
    kHexF,
    kOtherBase,
};

struct BaseFace {
  KeyId key;
  const char* binary;  // the caption in base 2
  const char* letter;  // the caption in base 16, and the hint in bases 16 and 2
};
constexpr BaseFace kHexFaces[] = {{K::B21, "1101", "D"}, {K::B22, "1110", "E"},
                                  {K::B23, "1111", "F"}, {K::B31, "1010", "A"},
                                  {K::B32, "1011", "B"}, {K::B33, "1100", "C"}};

// Digit keys 0..9 in base 2 show the binary digits they type.
constexpr const char* kBinaryDigits[10] = {"0",    "1",    "0010", "0011", "0100",
                                           "0101", "0110", "0111", "1000", "1001"};
constexpr const char* kDigitHints[10] = {"Zero", "One", "Two",   "three",  "Four",
                                         "Five", "Six", "Seven", "Height", "Nine"};

// Integer mode's captions follow the base at every level: the hexadecimal digit keys, the
// digit keys (binary groups in base 2), B72 and B82.
void IntegerBaseCaptions(Calculator& c) {
  const int base = c.State().base;
  for (const BaseFace& f : kHexFaces) {
    if (base == 10)
      c.SetKeyCaption(f.key, "", "");
    else
      c.SetKeyCaption(f.key, base == 2 ? f.binary : f.letter, f.letter);
  }
  for (int d = 0; d < 10; ++d)
    c.SetKeyCaption(kDigitKeys[d], base == 2 ? kBinaryDigits[d] : std::string(1, '0' + d),
                    kDigitHints[d]);
  c.SetKeyCaption(K::B72, "", "Decimal point");  // no caption; still types the point
  if (base == 16)
    c.SetKeyCaption(K::B82, "\u219210", "Convert to 10 base");
  else
    c.SetKeyCaption(K::B82, "\u219216", "Convert to 16 base");
}


constexpr Real kInt64Limit = 9223372036854775808.0L;  // 2^63

std::string IntegerDisplay(Real value, const DisplaySettings& s) {
  return FormatBase(s.base, RoundHalfEven(value), s.decimalSep);
}

// A value that does not fit is shown as "Overflow"; X keeps it.
bool EnterInteger(Calculator& c) {
  if (c.Display().size() > 16 || !(std::fabs(RoundHalfEven(c.X())) < kInt64Limit))
    c.ShowError(texts::kOverflow);
  return true;
}

constexpr const char* kPanelNames[4] = {"Dec", "Hex", "Bin", "Float"};

void IntegerPanel(Calculator& c) {
  for (int n = 1; n <= 8; ++n) {
    const char* name = n <= 4 ? kPanelNames[n - 1] : "";
    c.SetKeyCaption(ModeButton(n), name, name);
    c.SetKeyEnabled(ModeButton(n), n <= 4);
  }
}

// The mode panel chooses the base; only "Float" leaves the mode.
bool IntegerPanelButton(Calculator& c, int n) {
  if (n > 4) return false;
  if (n == 4) {
    c.SetBase(10);
    c.SwitchToMode(kModeScientific);
    c.ShowX();
    return true;
  }
  static constexpr int kBases[3] = {10, 16, 2};
  c.SetBase(kBases[n - 1]);
  c.ShowX();
  if (c.Display().size() > 16) c.ShowError(texts::kOverflow);
  return true;
}

int IntegerPanelCurrent(const Calculator& c) {
  switch (c.State().base) {
    case 16: return 2;
    case 2: return 3;
    default: return 1;
  }
}

// The base is not kept: a display written in another base would not match X.
void RestoreInteger(Calculator& c) { c.ShowX(); }

}  // namespace

const ModeDescriptor kIntegerMode{
    .id = kModeInteger,
    .button = 3,
    .panelName = "Integer",
    .labelName = "Integer  ",
    .keys = {kLevel0, kLevel1, kLevel2},
    .exponentKey = ExponentKey::Nothing,
    .integerArithmetic = true,
    .holdsDecimals = true,
    .numberFacesOnHexKeys = true,
    .maxEntryLength = 16,
    .enter = EnterInteger,
    .ownPanelCaptions = IntegerPanel,
    .ownPanelButton = IntegerPanelButton,
    .ownPanelCurrent = IntegerPanelCurrent,
    .captions = IntegerBaseCaptions,
    .formatDisplay = IntegerDisplay,
    .afterRestore = RestoreInteger,
};

}  // namespace orvane
