#pragma once
// The library routines: one table, from which the compiler declares the routines a
// program may name (and checks their arguments) and the VM dispatches CallB by id.
// Routines that take arguments of no one signature (Write, Inc, Length, Copy, ...) the
// compiler compiles itself (compiler/special_routines.cpp); the rows without a name are
// what it calls for them.
#include <cstdint>
#include <span>

#include "engine/script/vm/bytecode.h"

namespace orvane::script {

// X(id, handler, parameters, result). The routine is called `id` in a program (no name:
// only the compiler calls it) and runs Bi<handler> (runtime/handlers.h). Parameter codes:
// E Extended, I integer, S string, C char, B boolean, F TReplaceFlags, s var string,
// i var integer, e var real (i and e pass the variable's narrowing code or size after its
// address), A an array of reals, a one of integers; N a number whose type (integer or
// real) chooses the routine's integer or real form, V the same or a string; a '?' marks
// the parameters after it as optional. Result codes the same, v for none (no codes for the
// routines only the compiler calls: it gives their types itself).
// clang-format off
#define ORVANE_SCRIPT_LIBRARY(X)                                                   \
  /* input and output (runtime/io.cpp) */                                          \
  X(WriteInt, WriteInt, nullptr, 0)            X(WriteFloat, WriteFloat, nullptr, 0)  \
  X(WriteStr, WriteStr, nullptr, 0)            X(WriteChar, WriteChar, nullptr, 0)    \
  X(WriteBool, WriteBool, nullptr, 0)          X(WriteEnum, WriteEnum, nullptr, 0)    \
  X(WriteLn, WriteLn, nullptr, 0)              X(ReadLn, ReadLn, nullptr, 0)          \
  X(ReadInt, ReadInt, nullptr, 0)              X(ReadFloat, ReadFloat, nullptr, 0)    \
  X(ReadStr, ReadStr, nullptr, 0)              X(ReadChar, ReadChar, nullptr, 0)      \
  X(StrInt, StrInt, nullptr, 0)                X(StrFloat, StrFloat, nullptr, 0)      \
  X(ValInt, ValInt, nullptr, 0)                X(ValFloat, ValFloat, nullptr, 0)      \
  X(Eof, Eof, "", 'B')                           X(SeekEof, SeekEof, "", 'B')             \
  X(Eoln, Eoln, "", 'B')                         X(Halt, Halt, "?I", 'v')                 \
  /* numbers (runtime/numbers.cpp) */                                              \
  X(Sin, Sin, "E", 'E')                          X(Cos, Cos, "E", 'E')                    \
  X(Tan, Tan, "E", 'E')                          X(ArcTan, ArcTan, "E", 'E')              \
  X(ArcTan2, ArcTan2, "EE", 'E')                 X(Exp, Exp, "E", 'E')                    \
  X(Ln, Ln, "E", 'E')                            X(Sqrt, Sqrt, "E", 'E')                  \
  X(Int, Int, "E", 'E')                          X(Frac, Frac, "E", 'E')                  \
  X(Round, Round, "E", 'I')                      X(Trunc, Trunc, "E", 'I')                \
  X(Ceil, Ceil, "E", 'I')                        X(Floor, Floor, "E", 'I')                \
  X(Ceil64, Ceil, "E", 'I')                      X(Floor64, Floor, "E", 'I')              \
  X(Power, Power, "EE", 'E')                     X(IntPower, IntPower, "EI", 'E')         \
  X(Hypot, Hypot, "EE", 'E')                     X(Log10, Log10, "E", 'E')                \
  X(Log2, Log2, "E", 'E')                        X(LogN, LogN, "EE", 'E')                 \
  X(ArcSin, ArcSin, "E", 'E')                    X(ArcCos, ArcCos, "E", 'E')              \
  X(Sinh, Sinh, "E", 'E')                        X(Cosh, Cosh, "E", 'E')                  \
  X(Tanh, Tanh, "E", 'E')                        X(Sign, Sign, "E", 'I')                  \
  X(IsNan, IsNan, "E", 'B')                      X(IsInfinite, IsInfinite, "E", 'B')      \
  X(InRange, InRange, "EEE", 'B')                X(EnsureRange, EnsureRange, "NNN", 'N')  \
  X(CompareValue, CompareValue, "EE", 'I')       X(SameValue, SameValue, "EE?E", 'B')     \
  X(IsZero, IsZero, "E?E", 'B')                  X(RoundTo, RoundTo, "EI", 'E')           \
  X(SimpleRoundTo, SimpleRoundTo, "E?I", 'E')    X(DegToRad, DegToRad, "E", 'E')          \
  X(RadToDeg, RadToDeg, "E", 'E')                X(Cot, Cot, "E", 'E')                    \
  X(Cotan, Cot, "E", 'E')                        X(DivMod, DivMod, "IIii", 'v')           \
  X(Hi, Hi, "I", 'I')                            X(Lo, Lo, "I", 'I')                      \
  X(Randomize, Randomize, "", 'v')               X(Random, Random, nullptr, 0)          \
  X(RandomInt, RandomInt, nullptr, 0)          X(AbsF, AbsF, nullptr, 0)              \
  X(AbsI, AbsI, nullptr, 0)                    X(Max, Max, nullptr, 0)                \
  X(Min, Min, nullptr, 0)                      X(MaxF, MaxF, nullptr, 0)              \
  X(MinF, MinF, nullptr, 0)                    X(EnsureRangeF, EnsureRangeF, nullptr, 0) \
  /* Math beyond the basic routines, and DateUtils (runtime/math_unit.cpp) */      \
  X(Sum, Sum, "A", 'E')                          X(SumInt, SumInt, "a", 'I')              \
  X(SumOfSquares, SumOfSquares, "A", 'E')        X(Mean, Mean, "A", 'E')                  \
  X(Variance, Variance, "A", 'E')                X(StdDev, StdDev, "A", 'E')              \
  X(PopnVariance, PopnVariance, "A", 'E')        X(PopnStdDev, PopnStdDev, "A", 'E')      \
  X(Norm, Norm, "A", 'E')                        X(MinValue, MinValue, "A", 'E')          \
  X(MaxValue, MaxValue, "A", 'E')                X(MinIntValue, MinIntValue, "a", 'I')    \
  X(MaxIntValue, MaxIntValue, "a", 'I')          X(FMod, FMod, "EE", 'E')                 \
  X(ArcSinh, ArcSinh, "E", 'E')                  X(ArcCosh, ArcCosh, "E", 'E')            \
  X(ArcTanh, ArcTanh, "E", 'E')                  X(Sec, Sec, "E", 'E')                    \
  X(Secant, Sec, "E", 'E')                       X(Csc, Csc, "E", 'E')                    \
  X(Cosecant, Csc, "E", 'E')                     X(LnXP1, LnXP1, "E", 'E')                \
  X(Ldexp, Ldexp, "EI", 'E')                     X(IfThen, IfThenI, "BVV", 'V')           \
  X(IfThenF, IfThenF, nullptr, 0)              X(IfThenS, IfThenS, nullptr, 0)        \
  X(IsLeapYear, IsLeapYear, "I", 'B')            X(DaysInAMonth, DaysInAMonth, "II", 'I') \
  X(EncodeDate, EncodeDate, "III", 'E')          X(DecodeDate, DecodeDate, "Eiii", 'v')   \
  X(DayOfWeek, DayOfWeek, "E", 'I')              X(DayOfTheWeek, DayOfTheWeek, "E", 'I')  \
  /* strings (runtime/strings.cpp) */                                              \
  X(UpperCase, UpperCase, "S", 'S')              X(LowerCase, LowerCase, "S", 'S')        \
  X(AnsiUpperCase, AnsiUpperCase, "S", 'S')      X(AnsiLowerCase, AnsiLowerCase, "S", 'S') \
  X(UpCase, UpCase, "C", 'C')                    X(Trim, Trim, "S", 'S')                  \
  X(TrimLeft, TrimLeft, "S", 'S')                X(TrimRight, TrimRight, "S", 'S')        \
  X(Pos, Pos, "SS", 'I')                         X(AnsiPos, Pos, "SS", 'I')               \
  X(PosEx, PosEx, "SS?I", 'I')                   X(LastDelimiter, LastDelimiter, "SS", 'I') \
  X(StringOfChar, StringOfChar, "CI", 'S')       X(DupeString, DupeString, "SI", 'S')     \
  X(CompareStr, CompareStr, "SS", 'I')           X(AnsiCompareStr, CompareStr, "SS", 'I') \
  X(CompareText, CompareText, "SS", 'I')         X(AnsiCompareText, CompareText, "SS", 'I') \
  X(SameStr, SameStr, "SS", 'B')                 X(AnsiSameStr, SameStr, "SS", 'B')       \
  X(SameText, SameText, "SS", 'B')               X(AnsiSameText, SameText, "SS", 'B')     \
  X(ReplaceStr, ReplaceStr, "SSS", 'S')          X(AnsiReplaceStr, ReplaceStr, "SSS", 'S') \
  X(ReplaceText, ReplaceText, "SSS", 'S')        X(AnsiReplaceText, ReplaceText, "SSS", 'S') \
  X(StringReplace, StringReplace, "SSSF", 'S')   X(QuotedStr, QuotedStr, "S", 'S')        \
  X(ReverseString, ReverseString, "S", 'S')      X(LeftStr, LeftStr, "SI", 'S')           \
  X(RightStr, RightStr, "SI", 'S')               X(MidStr, CopyStr, "SII", 'S')           \
  X(StartsStr, StartsStr, "SS", 'B')             X(AnsiStartsStr, StartsStr, "SS", 'B')   \
  X(EndsStr, EndsStr, "SS", 'B')                 X(AnsiEndsStr, EndsStr, "SS", 'B')       \
  X(StartsText, StartsText, "SS", 'B')           X(AnsiStartsText, StartsText, "SS", 'B') \
  X(EndsText, EndsText, "SS", 'B')               X(AnsiEndsText, EndsText, "SS", 'B')     \
  X(ContainsStr, ContainsStr, "SS", 'B')         X(AnsiContainsStr, ContainsStr, "SS", 'B') \
  X(ContainsText, ContainsText, "SS", 'B')       X(AnsiContainsText, ContainsText, "SS", 'B') \
  X(CopyStr, CopyStr, nullptr, 0)              X(DeleteStr, DeleteStr, nullptr, 0)    \
  X(InsertStr, InsertStr, nullptr, 0)          X(SetLengthStr, SetLengthStr, nullptr, 0) \
  /* numbers to text and back (runtime/conversions.cpp) */                         \
  X(IntToStr, IntToStr, "I", 'S')                X(UIntToStr, IntToStr, "I", 'S')         \
  X(StrToInt, StrToInt, "S", 'I')                X(StrToIntDef, StrToIntDef, "SI", 'I')   \
  X(StrToInt64, StrToInt64, "S", 'I')            X(StrToInt64Def, StrToInt64Def, "SI", 'I') \
  X(TryStrToInt, TryStrToInt, "Si", 'B')         X(TryStrToInt64, TryStrToInt64, "Si", 'B') \
  X(FloatToStr, FloatToStr, "E", 'S')            X(StrToFloat, StrToFloat, "S", 'E')      \
  X(StrToFloatDef, StrToFloatDef, "SE", 'E')     X(TryStrToFloat, TryStrToFloat, "Se", 'B') \
  X(FloatToStrF, FloatToStrF, "EIII", 'S')       X(FormatFloat, FormatFloat, "SE", 'S')   \
  X(CurrToStr, CurrToStr, "E", 'S')              X(CurrToStrF, CurrToStrF, "EII", 'S')    \
  X(FormatCurr, FormatFloat, "SE", 'S')          X(IntToHex, IntToHex, "II", 'S')         \
  X(BoolToStr, BoolToStr, "B?B", 'S')            X(StrToBool, StrToBool, "S", 'B')        \
  X(Format, Format, nullptr, 0)                                                  \
  /* sets, arrays and exception objects (runtime/structures.cpp) */                \
  X(SetAdd, SetAdd, nullptr, 0)                X(SetRemove, SetRemove, nullptr, 0)    \
  X(SetUnion, SetUnion, nullptr, 0)            X(SetDiff, SetDiff, nullptr, 0)        \
  X(SetInter, SetInter, nullptr, 0)            X(SetIn, SetIn, nullptr, 0)            \
  X(SetEq, SetEq, nullptr, 0)                  X(SetLe, SetLe, nullptr, 0)            \
  X(SetLengthArr, SetLengthArr, nullptr, 0)    X(CopyArr, CopyArr, nullptr, 0)        \
  X(ArrConcat, ArrConcat, nullptr, 0)          X(ArrDelete, ArrDelete, nullptr, 0)    \
  X(ArrInsert, ArrInsert, nullptr, 0)          X(ExcClassName, ExcClassName, nullptr, 0) \
  /* System's rotate and arithmetic shift helpers (runtime/bits.cpp) */            \
  X(RolByte, RolByte, "I?I", 'I')                X(RorByte, RorByte, "I?I", 'I')          \
  X(RolWord, RolWord, "I?I", 'I')                X(RorWord, RorWord, "I?I", 'I')          \
  X(RolDWord, RolDWord, "I?I", 'I')              X(RorDWord, RorDWord, "I?I", 'I')        \
  X(SarShortInt, SarShortInt, "I?I", 'I')        X(SarSmallInt, SarSmallInt, "I?I", 'I')  \
  X(SarLongint, SarLongint, "I?I", 'I')          X(SarInt64, SarInt64, "I?I", 'I')
// clang-format on

// A routine's id: its row in the table, and CallB's b operand.
enum class Bi : uint16_t {
#define ORVANE_LIBRARY_ID(id, handler, params, result) id,
  ORVANE_SCRIPT_LIBRARY(ORVANE_LIBRARY_ID)
#undef ORVANE_LIBRARY_ID
      Count
};

struct LibraryRoutine {
  const char* name;    // null: only the compiler calls it
  const char* params;  // the parameter codes above (null with the name)
  char result;
  BuiltinFn run;
};

// The table, in the order of Bi.
std::span<const LibraryRoutine> LibraryRoutines();
inline const LibraryRoutine& Library(Bi id) {
  return LibraryRoutines()[static_cast<size_t>(id)];
}
// What the VM indexes by id: each routine's `run`, gathered once.
const BuiltinFn* LibraryDispatch();

}  // namespace orvane::script
