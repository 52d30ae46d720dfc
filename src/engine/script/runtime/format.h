#pragma once
// Number texts of the language's library: FloatToStr, FloatToStrF, Format, FormatFloat
// and Writeln's real fields. Decimal rounding is half away from zero, as Delphi does.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::script {

// `sig` significant decimal digits of |v| and the decimal exponent of the first digit.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // exactly `sig` digits, first non-zero unless v is 0
  int exponent = 0;
  bool special = false;  // NaN or infinity: digits holds "Nan", "+Inf" or "-Inf"
};
DecimalDigits ToDigits(long double v, int sig);

std::string FormatGeneral(long double v, int precision);  // "1.5E-7", "0.25"
// `writeRule`: round as Write does, see RoundsUp in format.cpp.
std::string FormatFixed(long double v, int decimals, bool thousands, int maxSig = 21,
                        bool writeRule = false);
// "1.23E+003"; with `writeDigits`, rounded from that many digits as Write does.
std::string FormatExponent(long double v, int precision, int minExpDigits, int writeDigits = 0);
// " 2.5000000000000000E+000"; a width (Write(x:10)) gives fewer digits.
std::string WriteRealDefault(long double v, int floatBytes, int64_t width = -1);
// Write(x:width:decimals) and Str; a negative width or decimals means none was given.
std::string WriteReal(long double v, int floatBytes, int64_t width, int64_t decimals);
std::string FormatFloatPattern(const std::string& pattern, long double v);
std::string FloatToStrF(long double v, int format, int precision, int digits);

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

struct FormatArg {
  int tag;
  long long i = 0;
  long double e = 0;
  std::string s;
};
// Throws RunError (EConvertError) on a malformed format or a mismatched argument.
std::string FormatText(const std::string& fmt, const std::vector<FormatArg>& args);

}  // namespace orvane::script
