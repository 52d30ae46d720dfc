#pragma once
// Library routines the VM calls through CallB. Each receives the addresses of its
// argument registers (a `var` argument's register holds the variable's address).
#include <cstdint>
#include <string>

#include "engine/script/value.h"

namespace orvane::script {

class Vm;
using BuiltinFn = void (*)(Vm& vm, Value& dst, Value* const* args, int n);

// clang-format off
#define ORVANE_SCRIPT_BUILTINS(X)                                                              \
  X(WriteInt) X(WriteFloat) X(WriteStr) X(WriteChar) X(WriteBool) X(WriteLn) X(ReadLn)         \
  X(ReadInt) X(ReadFloat) X(ReadStr) X(ReadChar) X(Sin) X(Cos) X(ArcTan) X(Exp) X(Ln) X(Sqrt)  \
  X(AbsF) X(AbsI) X(Round) X(Trunc) X(Int) X(Frac) X(Random) X(RandomInt) X(Randomize)         \
  X(CopyStr) X(Pos) X(DeleteStr) X(InsertStr) X(UpperCase) X(LowerCase) X(Trim) X(TrimLeft)    \
  X(TrimRight) X(IntToStr) X(StrToInt) X(StrToIntDef) X(FloatToStr) X(StrToFloat) X(Format)    \
  X(FloatToStrF) X(IntToHex) X(SetLengthStr) X(SetLengthArr) X(ExcCreate) X(ExcClassName)      \
  X(StringOfChar) X(CopyArr) X(Sqr) X(SqrI) X(Power) X(ArcTan2) X(StrToFloatDef) X(Tan)        \
  X(FloatToStrFmt) X(ChrCheck) X(CompareStr) X(CompareText) X(SameText) X(StrReplace)          \
  X(IntPower) X(Max) X(Min) X(MaxF) X(MinF) X(BoolToStr) X(QuotedStr) X(Halt) X(Sign)          \
  X(IsNan) X(IsInfinite) X(Ceil) X(Floor) X(FormatFloat) X(AnsiUpperCase) X(AnsiLowerCase)     \
  X(LastDelimiter) X(StrToBool) X(DivMod) X(Hypot) X(Log10) X(Log2) X(LogN) X(ArcSin)          \
  X(ArcCos) X(Sinh) X(Cosh) X(Tanh) X(ReverseString) X(UpCase) X(PosEx) X(IntToStrW)           \
  X(WriteEnum) X(ValInt) X(ValFloat) X(SetAdd) X(SetRemove) X(SetUnion) X(SetDiff)             \
  X(SetInter) X(SetIn) X(SetEq) X(SetLe) X(StrInt) X(StrFloat) X(Eof) X(ReplaceText)           \
  X(StringReplace) X(StrToInt64) X(StrToInt64Def) X(LeftStr) X(RightStr) X(DupeString)         \
  X(StartsStr) X(EndsStr) X(StartsText) X(EndsText) X(ContainsStr) X(ContainsText) X(SameStr)  \
  X(InRange) X(EnsureRange) X(EnsureRangeF) X(CompareValue) X(SameValue) X(IsZero) X(RoundTo)  \
  X(SimpleRoundTo) X(DegToRad) X(RadToDeg) X(Cot) X(TryStrToInt) X(TryStrToInt64)              \
  X(TryStrToFloat) X(Hi) X(Lo) X(SeekEof) X(Eoln) X(CurrToStr) X(CurrToStrF) X(Sum) X(SumInt)  \
  X(SumOfSquares) X(Mean) X(Variance) X(StdDev) X(PopnVariance) X(PopnStdDev) X(Norm)          \
  X(MinValue) X(MaxValue) X(MinIntValue) X(MaxIntValue) X(FMod) X(ArcSinh) X(ArcCosh)          \
  X(ArcTanh) X(Sec) X(Csc) X(LnXP1) X(Ldexp) X(IfThenI) X(IfThenF) X(IfThenS) X(IsLeapYear)    \
  X(DaysInAMonth) X(EncodeDate) X(DecodeDate) X(DayOfWeek) X(DayOfTheWeek) X(ArrConcat)        \
  X(ArrDelete) X(ArrInsert)
// clang-format on

enum class Bi : uint16_t {
#define ORVANE_BI_ENUM(name) name,
  ORVANE_SCRIPT_BUILTINS(ORVANE_BI_ENUM)
#undef ORVANE_BI_ENUM
      Count
};

BuiltinFn BuiltinFunction(Bi id);

// Number texts as Val reads them: 0 when `s` is a whole number, else the 1-based position
// of the first character that does not fit (Length + 1 when the text ends too early).
// `bits` (32 or 64) is the integer type's size.
int64_t ScanInteger(const std::string& s, int bits, int64_t& out);
int64_t ScanReal(const std::string& s, long double& out);

// A library routine's real result: a NaN is an invalid operation, an infinity an overflow.
long double FloatFault(long double r);
// An argument outside a routine's domain is an invalid operation.
long double Domain(bool ok);

// Text and number helpers of the library, shared with its tests.
inline constexpr long double kExtendedResolution = 1E-16L;  // Math's, fuzz factor included
std::string UpperAscii(std::string s);
std::string AnsiCase(std::string s, bool upper);  // AnsiUpperCase/AnsiLowerCase of UTF-8
// Replaces the first or every occurrence of `from`; the search may ignore ASCII case.
std::string ReplaceText(const std::string& s, const std::string& from, const std::string& to,
                        bool all, bool ignoreCase);
// Math's SameValue: an `epsilon` of 0 means one relative to the smaller magnitude.
// `resolution` is the type's: 1E-16 for Extended, 1E-12 for Double, 1E-4 for Single.
bool SameValue(long double a, long double b, long double epsilon,
               long double resolution = kExtendedResolution);
// Math's RoundTo (ties to even) and SimpleRoundTo (ties away from zero) to 10^digit.
long double RoundTo(long double v, int64_t digit, bool halfUp);

// Tags of the values of Format's argument list. kTagInt is a value of 32 bits or fewer
// (its %x and %u show 32 bits), kTagInt64 one of 64.
enum FormatTag : int64_t {
  kTagInt = 0,
  kTagFloat = 1,
  kTagString = 2,
  kTagChar = 3,
  kTagBool = 4,
  kTagInt64 = 5
};

}  // namespace orvane::script
