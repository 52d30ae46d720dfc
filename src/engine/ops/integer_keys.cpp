// The Integer mode's bit operations, hexadecimal digit keys and base view.
#include "engine/ops/integer_keys.h"

#include <string>

#include "engine/core/format.h"
#include "engine/ops/frames.h"
#include "engine/ops/integer_words.h"
#include "engine/texts/fault_texts.h"

namespace orvane::ops {

namespace {

// Any int64 converts to 80-bit extended precision without loss, so logic and shift results keep
// every bit.
Real Whole(std::int64_t v) {
  return static_cast<Real>(v);
}

// Shifts to the left may push the text past what the display holds: the value stays
// in X, the display says "Overflow".
void OverflowIfLong(Calculator& c) {
  if (c.Display().size() > static_cast<std::size_t>(c.State().maxEntryLength))
    c.ShowError(texts::kOverflow);
}

// Y holds the word and X holds the bit number, where 1 is the least significant bit. LastX is
// saved here, before the range check, so RunReal is told not to save it again.
void BitKey(Calculator& c, const char* tapeName, bool one) {
  c.BeginOperation();
  c.SaveLastX();
  // A bit number beyond the 64 bits, or below the first, stops the key before its tape
  // line; the stack is as it was.
  const std::int32_t bit = Low32(c.X());
  if (bit < 1 || bit > 64) {
    c.ShowError(texts::kDataError);
    return;
  }
  // Example: Y = 5 and X = 2 with Set gives 7; Y = 5 and X = 1 with Reset gives 4.
  if (one)
    RunReal(c, {.tapeName = tapeName, .pop = true, .saveLastX = false},
            [](const Calculator& k) { return SetBit(Low32(k.Y()), Low32(k.X()), true); });
  else
    RunReal(c, {.tapeName = tapeName, .pop = true, .saveLastX = false},
            [](const Calculator& k) { return SetBit(Low32(k.Y()), Low32(k.X()), false); });
}

// In any base other than 16, the digit's four binary digits are typed, most significant first; for
// example, 11 becomes "1011".
void TypeHexDigit(Calculator& c, int value) {
  if (c.State().base == 16) {
    c.HexLetter(value);
    return;
  }
  std::string group;
  for (int bit = 3; bit >= 0; --bit) group += (value >> bit) & 1 ? '1' : '0';
  c.TypeDigits(group);
}

}  // namespace

// And, Or and Xor work on Y and X truncated to 64-bit two's complement. Example: Y = 12 and X = 10
// give 8 for And, 14 for Or and 6 for Xor.
void AndKey(Calculator& c) {
  RunReal(c, {.tapeName = "And", .pop = true},
          [](const Calculator& k) { return Whole(Truncate64(k.Y()) & Truncate64(k.X())); });
}

void OrKey(Calculator& c) {
  RunReal(c, {.tapeName = "Or", .pop = true},
          [](const Calculator& k) { return Whole(Truncate64(k.Y()) | Truncate64(k.X())); });
}

void XorKey(Calculator& c) {
  RunReal(c, {.tapeName = "Xor", .pop = true},
          [](const Calculator& k) { return Whole(Truncate64(k.Y()) ^ Truncate64(k.X())); });
}

// All 64 bits are flipped, so 5 gives −6 and 0 gives −1.
void NotKey(Calculator& c) {
  RunReal(c, {.tapeName = "Not"}, [](const Calculator& k) { return Whole(~Truncate64(k.X())); });
}

// The shift is done on unsigned bits, so 2^62 becomes −2^63.
void ShiftLeftKey(Calculator& c) {
  RunReal(c, {.tapeName = "ShL"},
          [](const Calculator& k) { return Whole(ShiftLeft(Truncate64(k.X()), 1)); });
  // This runs after RunReal, so it measures the text of the new result.
  OverflowIfLong(c);
}

void ShiftRightKey(Calculator& c) {
  // The shift is zero-filled, so −2 gives 2^63 − 1.
  RunReal(c, {.tapeName = "ShR"},
          [](const Calculator& k) { return Whole(ShiftRight(Truncate64(k.X()), 1)); });
}

// The width comes from Low32(X). For example, 5 (101, width 8) rotates left to 10 and right to
// 130.
void RotateLeftKey(Calculator& c) {
  RunReal(c, {.tapeName = "RoL"}, [](const Calculator& k) { return RotateLeft(Low32(k.X()), 1); });
}

void RotateRightKey(Calculator& c) {
  RunReal(c, {.tapeName = "RoR"}, [](const Calculator& k) { return RotateRight(Low32(k.X()), 1); });
}

// The word is in X and the count is in Y, the reverse of Set and Reset.
void RotateLeftByYKey(Calculator& c) {
  RunReal(c, {.tapeName = "RoLy", .pop = true},
          [](const Calculator& k) { return RotateLeft(Low32(k.X()), Low32(k.Y())); });
}

void RotateRightByYKey(Calculator& c) {
  RunReal(c, {.tapeName = "RoRy", .pop = true},
          [](const Calculator& k) { return RotateRight(Low32(k.X()), Low32(k.Y())); });
}

void ShiftLeftByYKey(Calculator& c) {
  RunReal(c, {.tapeName = "ShLy", .pop = true},
          [](const Calculator& k) { return Whole(ShiftLeft(Truncate64(k.X()), Low32(k.Y()))); });
  OverflowIfLong(c);
}

void ShiftRightByYKey(Calculator& c) {
  RunReal(c, {.tapeName = "ShRy", .pop = true},
          [](const Calculator& k) { return Whole(ShiftRight(Truncate64(k.X()), Low32(k.Y()))); });
}

// Example: 5 in width 8 justifies to 160 and counts 3 bits. A negative word counts 32 bits.
void LeftJustifyKey(Calculator& c) {
  RunReal(c, {.tapeName = "Lj"}, [](const Calculator& k) { return LeftJustify(Low32(k.X())); });
}

void BitCountKey(Calculator& c) {
  RunReal(c, {.tapeName = "#B"}, [](const Calculator& k) { return BitLength(Low32(k.X())); });
}

// The complement stays within the word width, so 5 gives 250 here and 251 for the two's
// complement.
void OnesComplementKey(Calculator& c) {
  RunReal(c, {.tapeName = "1's"}, [](const Calculator& k) { return OnesComplement(Low32(k.X())); });
}

void TwosComplementKey(Calculator& c) {
  RunReal(c, {.tapeName = "2'S"}, [](const Calculator& k) { return TwosComplement(Low32(k.X())); });
}

void SetBitKey(Calculator& c) {
  BitKey(c, "Set", true);
}
void ResetBitKey(Calculator& c) {
  BitKey(c, "Reset", false);
}

void HexDigitKeyA(Calculator& c) {
  TypeHexDigit(c, 10);
}
void HexDigitKeyB(Calculator& c) {
  TypeHexDigit(c, 11);
}
void HexDigitKeyC(Calculator& c) {
  TypeHexDigit(c, 12);
}
void HexDigitKeyD(Calculator& c) {
  TypeHexDigit(c, 13);
}
void HexDigitKeyE(Calculator& c) {
  TypeHexDigit(c, 14);
}
void HexDigitKeyF(Calculator& c) {
  TypeHexDigit(c, 15);
}

void OtherBaseKey(Calculator& c) {
  // The entry ends: the display no longer holds text of the current base.
  c.BeginOperation();
  // Base 16 is shown in base 10; bases 10 and 2 are both shown in base 16.
  const int other = c.State().base == 16 ? 10 : 16;
  // X is rounded half to even only for the text; this call sets the display and leaves X as it is.
  c.SetDisplay(FormatBase(other, RoundHalfEven(c.X()), c.State().decimalSep));
}

}  // namespace orvane::ops
