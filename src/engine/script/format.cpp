/*
 * Turns long double values and Format-style templates into text. ToDigits rounds a value to a
 * chosen count of significant decimal digits, and the general, fixed, exponent, default-Write,
 * FloatToStrF and pattern formatters all build their output from those digits. FormatText walks a
 * format string, consumes FormatArg values in order or from an explicit index, and raises
 * EConvertError on any mismatch. Infinities and NaN short-circuit to the same Nan, +Inf and -Inf
 * spellings in every formatter.
 */
#include "engine/script/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/script/builtins.h"
#include "engine/script/errors.h"

namespace orvane::script {

namespace {

// Inserts a comma before each group of three digits counted from the right: "1234567" becomes
// "1,234,567". It expects digits only, with no sign.
std::string Group(const std::string& intPart) {
  std::string out;
  int n = static_cast<int>(intPart.size());
  for (int k = 0; k < n; ++k) {
    out += intPart[k];
    if ((n - k - 1) % 3 == 0 && k != n - 1) out += ',';
  }
  return out;
}

std::string Special(long double v) {
  if (std::isnan(v)) return "Nan";
  return v < 0 ? "-Inf" : "+Inf";
}

}  // namespace

DecimalDigits ToDigits(long double v, int sig) {
  DecimalDigits d;
  if (!std::isfinite(v)) {
    d.special = true;
    d.digits = Special(v);
    return d;
  }
  if (sig < 1) sig = 1;
  if (sig > 40) sig = 40;
  // Zero, including negative zero, is never marked negative.
  d.negative = std::signbit(v) && v != 0;
  if (v == 0) {
    d.digits.assign(sig, '0');
    return d;
  }
  // Enough extra digits that the rounding decision below sees the exact value.
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*Le", sig + 24, std::fabs(v));
  std::string all;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') all += *p;
  // The mantissa yields 1 + sig + 24 digits, so all[sig] always exists; exp is the power of ten of
  // the first digit.
  int exp = std::atoi(p + 1);
  std::string kept = all.substr(0, sig);
  // Rounds half up. A carry through all nines shifts in a leading 1 and drops the last digit to
  // keep sig digits: with sig 2, 9.96 gives digits "10" and exponent 1.
  if (all[sig] >= '5') {
    int k = sig - 1;
    while (k >= 0 && kept[k] == '9') kept[k--] = '0';
    if (k < 0) {
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++exp;
    } else {
      ++kept[k];
    }
  }
  d.digits = kept;
  d.exponent = exp;
  return d;
}

std::string FormatGeneral(long double v, int precision) {
  if (!std::isfinite(v)) return Special(v);
  if (v == 0) return "0";
  if (precision < 1 || precision > 18) precision = 18;
  DecimalDigits d = ToDigits(v, precision);
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = d.negative ? "-" : "";
  // Scientific form is used when the integer part would need more than precision digits or the
  // value is below 1E-5: with precision 15, 1E20 gives "1E20", while 0.000123 gives "0.000123".
  if (d.exponent >= precision || d.exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(d.exponent);
    return out;
  }
  if (d.exponent < 0) {
    out += "0." + std::string(-d.exponent - 1, '0') + digits;
  } else {
    // Pads with zeros where the exponent runs past the kept digits: digits "12" with exponent 3
    // give "1200".
    std::string intPart = digits.substr(0, std::min<size_t>(digits.size(), d.exponent + 1));
    intPart.append(d.exponent + 1 - intPart.size(), '0');
    out += intPart;
    if (digits.size() > static_cast<size_t>(d.exponent + 1))
      out += "." + digits.substr(d.exponent + 1);
  }
  return out;
}

std::string FormatFixed(long double v, int decimals, bool thousands, int maxSig) {
  if (!std::isfinite(v)) return Special(v);
  if (decimals < 0) decimals = 0;
  if (decimals > 60) decimals = 60;
  // First round to the type's significant digits, then to the requested decimals.
  DecimalDigits d = ToDigits(v, maxSig);
  std::string digits = d.digits;
  int exp = d.exponent;
  // Position of the last digit kept, counted from the first digit.
  int keep = exp + 1 + decimals;
  std::string intPart, frac;
  // A keep below zero means even the first digit lies past the last decimal, so the result is
  // zero.
  if (keep < 0 || v == 0) {
    intPart = "0";
    frac.assign(decimals, '0');
  } else {
    std::string kept = digits.substr(0, std::min<size_t>(digits.size(), keep));
    kept.append(keep - kept.size(), '0');
    // keep may be 0: 0.6 with no decimals has exponent -1, so kept starts empty, the digit 6
    // rounds it to "1" and exp to 0, and the result is "1".
    if (keep < static_cast<int>(digits.size()) && digits[keep] >= '5') {
      int k = keep - 1;
      while (k >= 0 && kept[k] == '9') kept[k--] = '0';
      if (k < 0) {
        kept.insert(kept.begin(), '1');
        ++exp;
      } else {
        ++kept[k];
      }
    }
    int intLen = exp + 1;
    // A value below 1 puts leading zeros in the fraction: 0.0123 with 3 decimals has exponent -2
    // and kept "12", so frac is "012".
    if (intLen <= 0) {
      intPart = "0";
      frac = std::string(-intLen, '0') + kept;
      frac = frac.substr(0, decimals);
      frac.append(decimals - frac.size(), '0');
    } else {
      intPart = kept.substr(0, intLen);
      frac = kept.substr(intLen);
    }
  }
  bool allZero = intPart.find_first_not_of('0') == std::string::npos &&
                 frac.find_first_not_of('0') == std::string::npos;
  // Values that round to all zeros lose their minus sign, so -0.001 with 2 decimals prints "0.00".
  std::string out = d.negative && !allZero ? "-" : "";
  out += thousands ? Group(intPart) : intPart;
  if (decimals > 0) out += "." + frac;
  return out;
}

std::string FormatExponent(long double v, int precision, int minExpDigits) {
  if (!std::isfinite(v)) return Special(v);
  if (precision < 1) precision = 1;
  if (precision > 21) precision = 21;
  DecimalDigits d = ToDigits(v, precision);
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (precision > 1) out += "." + d.digits.substr(1);
  std::string e = std::to_string(std::abs(d.exponent));
  // The exponent always carries a sign and at least minExpDigits digits: 1234.5 at precision 3
  // with 3 exponent digits gives "1.23E+003".
  if (static_cast<int>(e.size()) < minExpDigits) e.insert(0, minExpDigits - e.size(), '0');
  out += "E";
  out += d.exponent < 0 ? "-" : "+";
  return out + e;
}

std::string WriteRealDefault(long double v, int floatBytes, int64_t width) {
  // 4-byte values get 10 digits and 2 exponent digits, 8-byte values 17 and 3, and any other size
  // 21 and 4.
  int sig = floatBytes == 4 ? 10 : floatBytes == 8 ? 17 : 21;
  int expDigits = floatBytes == 4 ? 2 : floatBytes == 8 ? 3 : 4;
  if (!std::isfinite(v)) {
    std::string s = Special(v);
    // Nan and Inf are right-aligned in sig + 6 + expDigits characters.
    return std::string(sig + 6 + expDigits - s.size(), ' ') + s;
  }
  // A width gives the digits: " d.dE+dddd" at the least, all of them at the most.
  if (width > 0) sig = static_cast<int>(std::clamp<int64_t>(width - (4 + expDigits), 2, sig));
  // For an 8-byte value, width 10 leaves 3 digits, giving " 1.23E+003". A positive value takes a
  // leading space where a negative one has its minus.
  std::string s = FormatExponent(v, sig, expDigits);
  return s[0] == '-' ? s : " " + s;
}

std::string FloatToStrF(long double v, int format, int precision, int digits) {
  if (precision > 18) precision = 18;
  switch (format) {
    case 0:  // ffGeneral
      return FormatGeneral(v, precision);
    case 1:  // ffExponent
      return FormatExponent(v, precision, digits);
    case 2:    // ffFixed
    case 3:    // ffNumber
    case 4: {  // ffCurrency (no currency symbol: the calculator has none)
      DecimalDigits d = ToDigits(v, precision);
      // Fixed, number and currency fall back to general form when the integer part needs more
      // digits than precision. Number and currency group thousands, and digits is the count of
      // decimals.
      if (d.exponent >= precision) return FormatGeneral(v, precision);
      return FormatFixed(v, digits, format != 2, precision);
    }
    default:
      return FormatGeneral(v, precision);
  }
}

std::string FormatFloatPattern(const std::string& pattern, long double v) {
  if (!std::isfinite(v)) return Special(v);
  // Section for negative values: "pos;neg".
  std::string pat = pattern;
  size_t semi = pat.find(';');
  bool negSection = false;
  if (semi != std::string::npos) {
    // The negative section formats the magnitude; its own text supplies any sign.
    if (v < 0) {
      pat = pat.substr(semi + 1);
      negSection = true;
      v = -v;
    } else {
      pat = pat.substr(0, semi);
    }
  }
  if (pat.empty()) return FormatGeneral(v, 15);
  size_t ePos = pat.find_first_of("Ee");
  std::string mant = ePos == std::string::npos ? pat : pat.substr(0, ePos);
  size_t dot = mant.find('.');
  std::string intPat = dot == std::string::npos ? mant : mant.substr(0, dot);
  std::string fracPat = dot == std::string::npos ? "" : mant.substr(dot + 1);
  // In the integer pattern, any comma turns on grouping and each '0' is a digit that must appear.
  // In the fraction, each '0' is a required digit and each '#' an optional one.
  bool group = intPat.find(',') != std::string::npos;
  int minInt = 0;
  for (char c : intPat) minInt += c == '0';
  int minFrac = 0, maxFrac = 0;
  for (char c : fracPat) {
    if (c == '0') ++minFrac, ++maxFrac;
    if (c == '#') ++maxFrac;
  }
  std::string out;
  if (ePos != std::string::npos) {
    std::string ePat = pat.substr(ePos);
    bool plus = ePat.size() > 1 && ePat[1] == '+';
    int expDigits = 0;
    for (char c : ePat) expDigits += c == '0';
    // The mantissa keeps minInt integer digits (at least one), and the exponent shifts to match:
    // "0.00E+00" with 1234.5 gives digits "123", exponent 3, and "1.23E+03".
    int sig = std::max(1, minInt) + maxFrac;
    DecimalDigits d = ToDigits(v, sig);
    int exp = d.exponent - (std::max(1, minInt) - 1);
    std::string digits = d.digits;
    std::string ip = digits.substr(0, std::max(1, minInt));
    std::string fp = digits.substr(ip.size());
    while (static_cast<int>(fp.size()) > minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();
    out = (d.negative ? "-" : "") + ip + (fp.empty() ? "" : "." + fp) + ePat[0];
    // A plus sign is written only when the pattern has one after E; negative exponents always get
    // a minus.
    out += exp < 0 ? "-" : (plus ? "+" : "");
    std::string es = std::to_string(std::abs(exp));
    if (static_cast<int>(es.size()) < expDigits) es.insert(0, expDigits - es.size(), '0');
    return out + es;
  }
  // The fixed path rounds to the optional decimals, then drops trailing zeros down to the required
  // ones: "#,##0.0#" with 1234.5 gives "1234.50", then "1,234.5".
  std::string fixed = FormatFixed(v, maxFrac, false);
  bool neg = v < 0;
  if (!fixed.empty() && fixed[0] == '-') fixed.erase(0, 1);
  size_t fdot = fixed.find('.');
  std::string ip = fdot == std::string::npos ? fixed : fixed.substr(0, fdot);
  std::string fp = fdot == std::string::npos ? "" : fixed.substr(fdot + 1);
  while (static_cast<int>(fp.size()) > minFrac && fp.back() == '0') fp.pop_back();
  // With no '0' in the integer pattern, a zero integer part vanishes: "#.##" with 0.5 gives ".5".
  if (ip == "0" && minInt == 0) ip.clear();
  if (static_cast<int>(ip.size()) < minInt) ip.insert(0, minInt - ip.size(), '0');
  if (group && !ip.empty()) ip = Group(ip);
  out = (neg && !negSection ? "-" : "") + ip;
  if (!fp.empty()) out += "." + fp;
  // The negative section's text before its first placeholder becomes a prefix: "0.00;-0.00" with
  // -1.5 gives "-1.50".
  if (negSection) out = pat.substr(0, pat.find_first_of("#0,.")) + out;
  return out;
}

// Each % directive reads, in order, an optional "n:" index, '-' for left alignment, a width and a
// '.' precision, then its letter. Every malformed or mismatched directive raises EConvertError.
std::string FormatText(const std::string& fmt, const std::vector<FormatArg>& args) {
  std::string out;
  size_t argi = 0;
  auto bad = [] {
    ThrowRun("EConvertError", "Format string is invalid or incompatible with argument");
  };
  for (size_t k = 0; k < fmt.size(); ++k) {
    char c = fmt[k];
    if (c != '%') {
      out += c;
      continue;
    }
    if (++k >= fmt.size()) bad();
    if (fmt[k] == '%') {
      out += '%';
      continue;
    }
    bool left = false;
    int width = -1, prec = -1;
    // optional index "n:"
    size_t save = k;
    int num = 0;
    bool haveNum = false;
    while (k < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[k]))) {
      num = num * 10 + (fmt[k++] - '0');
      haveNum = true;
      // Numbers above 100000 are rejected before they can overflow.
      if (num > 100000) bad();
    }
    // An index moves the argument cursor, and the following directives continue from it.
    if (k < fmt.size() && fmt[k] == ':' && haveNum) {
      argi = num;
      ++k;
    } else {
      k = save;
    }
    if (k < fmt.size() && fmt[k] == '-') {
      left = true;
      ++k;
    }
    // A '*' takes the width from the next argument, which must be an integer.
    if (k < fmt.size() && fmt[k] == '*') {
      if (argi >= args.size() || args[argi].tag != kTagInt) bad();
      width = static_cast<int>(args[argi++].i);
      ++k;
    } else {
      while (k < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[k]))) {
        width = (width < 0 ? 0 : width) * 10 + (fmt[k++] - '0');
        if (width > 100000) bad();
      }
    }
    if (k < fmt.size() && fmt[k] == '.') {
      ++k;
      prec = 0;
      if (k < fmt.size() && fmt[k] == '*') {
        if (argi >= args.size() || args[argi].tag != kTagInt) bad();
        prec = static_cast<int>(args[argi++].i);
        ++k;
      } else {
        while (k < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[k]))) {
          prec = prec * 10 + (fmt[k++] - '0');
          if (prec > 100000) bad();
        }
      }
    }
    if (k >= fmt.size() || argi >= args.size()) bad();
    const FormatArg& a = args[argi++];
    // The conversion letter is case-insensitive.
    char conv = static_cast<char>(std::tolower(static_cast<unsigned char>(fmt[k])));
    std::string s;
    switch (conv) {
      case 'd':
      case 'u': {
        if (a.tag != kTagInt) bad();
        long long v = a.i;
        // 'u' reads a negative value as its low 32 bits unsigned: -1 prints 4294967295.
        if (conv == 'u' && v < 0) v = static_cast<long long>(static_cast<unsigned int>(v));
        // Negating through unsigned keeps the most negative 64-bit value from overflowing.
        // Precision pads the digits after the sign, so %.5d of -42 gives "-00042".
        std::string digits = std::to_string(v < 0 ? -static_cast<unsigned long long>(v) : v);
        if (prec > 0 && static_cast<int>(digits.size()) < prec)
          digits.insert(0, prec - digits.size(), '0');
        s = (v < 0 ? "-" : "") + digits;
        break;
      }
      case 'x': {
        if (a.tag != kTagInt) bad();
        char buf[32];
        // Hex is uppercase over all 64 bits, so -1 prints FFFFFFFFFFFFFFFF.
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(a.i));
        s = buf;
        if (prec > 0 && static_cast<int>(s.size()) < prec) s.insert(0, prec - s.size(), '0');
        break;
      }
      case 's':
        if (a.tag == kTagString)
          s = a.s;
        else if (a.tag == kTagChar)
          s = std::string(1, static_cast<char>(a.i));
        else
          bad();
        // A precision truncates the string.
        if (prec >= 0 && static_cast<int>(s.size()) > prec) s.resize(prec);
        break;
      case 'f':
      case 'n':
      case 'g':
      case 'e':
      case 'm': {
        long double v;
        if (a.tag == kTagFloat)
          v = a.e;
        else
          bad();
        // f defaults to 2 decimals, and n and m also group thousands. g defaults to 15 digits, and
        // e to 15 digits with a 3-digit exponent.
        if (conv == 'f')
          s = FormatFixed(v, prec < 0 ? 2 : prec, false, 18);
        else if (conv == 'n' || conv == 'm')
          s = FormatFixed(v, prec < 0 ? 2 : prec, true, 18);
        else if (conv == 'g')
          s = FormatGeneral(v, prec < 0 ? 15 : prec);
        else
          s = FormatExponent(v, prec < 0 ? 15 : prec, 3);
        break;
      }
      default:
        bad();
    }
    // Width pads with spaces, on the right when left-aligned; a value wider than the width is
    // never cut.
    if (width > 0 && static_cast<int>(s.size()) < width) {
      if (left)
        s.append(width - s.size(), ' ');
      else
        s.insert(0, width - s.size(), ' ');
    }
    out += s;
    // The growing result is checked against the engine's string limit after each directive.
    if (out.size() > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  }
  return out;
}

}  // namespace orvane::script
