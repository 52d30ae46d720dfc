#pragma once
// The Integer keys, one function each, as the mode table calls them.
#include "engine/core/calculator.h"

namespace orvane::ops {

void AndKey(Calculator& c);
void OrKey(Calculator& c);
void XorKey(Calculator& c);
void NotKey(Calculator& c);
void ShiftLeftKey(Calculator& c);
void ShiftRightKey(Calculator& c);
void RotateLeftKey(Calculator& c);
void RotateRightKey(Calculator& c);
void RotateLeftByYKey(Calculator& c);
void RotateRightByYKey(Calculator& c);
void ShiftLeftByYKey(Calculator& c);
void ShiftRightByYKey(Calculator& c);
void LeftJustifyKey(Calculator& c);
void BitCountKey(Calculator& c);
void OnesComplementKey(Calculator& c);
void TwosComplementKey(Calculator& c);
void SetBitKey(Calculator& c);
void ResetBitKey(Calculator& c);

// The hexadecimal digit keys A..F: letters in base 16, their four binary digits in the
// other bases.
void HexDigitKeyA(Calculator& c);
void HexDigitKeyB(Calculator& c);
void HexDigitKeyC(Calculator& c);
void HexDigitKeyD(Calculator& c);
void HexDigitKeyE(Calculator& c);
void HexDigitKeyF(Calculator& c);
// B82: X shown in the other base (16 from 10 and 2, 10 from 16) until the next update.
void OtherBaseKey(Calculator& c);

}  // namespace orvane::ops
