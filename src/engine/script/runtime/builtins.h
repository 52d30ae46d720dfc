#pragma once
// The text and number helpers of the library routines (runtime/library.h) that the
// compiler and the library's tests use too.
#include <cstdint>
#include <string>

#include "engine/script/ascii.h"

namespace orvane::script {

// Number texts as Val reads them: 0 when `s` is a whole number, else the 1-based position
// of the first character that does not fit (Length + 1 when the text ends too early).
// `bits` (32 or 64) is the integer type's size.
int64_t ScanInteger(const std::string& s, int bits, int64_t& out);
int64_t ScanReal(const std::string& s, long double& out);

// A library routine's real result: a NaN is an invalid operation, an infinity an overflow.
long double FloatFault(long double r);
// An argument outside a routine's domain is an invalid operation.
long double Domain(bool ok);

inline constexpr long double kExtendedResolution = 1E-16L;  // Math's, fuzz factor included
// AnsiUpperCase and AnsiLowerCase of UTF-8 text.
std::string AnsiCase(std::string s, bool upper);
// Replaces the first or every occurrence of `from`; the search may ignore ASCII case.
std::string ReplaceText(const std::string& s, const std::string& from, const std::string& to,
                        bool all, bool ignoreCase);
// Math's SameValue: an `epsilon` of 0 means one relative to the smaller magnitude.
// `resolution` is the type's: 1E-16 for Extended, 1E-12 for Double, 1E-4 for Single.
bool SameValue(long double a, long double b, long double epsilon,
               long double resolution = kExtendedResolution);
// Math's RoundTo (ties to even) and SimpleRoundTo (ties away from zero) to 10^digit.
long double RoundTo(long double v, int64_t digit, bool halfUp);

}  // namespace orvane::script
