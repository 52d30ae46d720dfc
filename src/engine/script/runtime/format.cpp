/*
 * Turns long double values into the text of FloatToStr, FloatToStrF, FormatFloat, Format and
 * Write. ToDigits is the common first step: it prints the magnitude with snprintf, keeps a rounded
 * run of significant digits and the decimal exponent of the first one. FormatGeneral, FormatFixed
 * and FormatExponent lay those digits out in the three number forms; WriteReal and FloatToStrF
 * choose among them, and FormatFloatPattern and FormatText parse a pattern or a format string and
 * then call them. The formatters shown return "Nan", "+Inf" or "-Inf" for non-finite values, and
 * FormatText reports bad specifiers as EConvertError through ThrowRun.
 */
#include "engine/script/runtime/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/script/errors.h"
#include "engine/script/runtime/builtins.h"

namespace orvane::script {

namespace {

// Inserts a comma wherever a multiple of three digits remains to the right: "1234567" gets one
// after the '1' (six digits follow) and one after the '4' (three follow), giving "1,234,567".
std::string Group(const std::string& intPart) {
  std::string out;
  int n = static_cast<int>(intPart.size());
  for (int k = 0; k < n; ++k) {
    out += intPart[k];
    if ((n - k - 1) % 3 == 0 && k != n - 1) out += ',';
  }
  return out;
}

// Only reached with non-finite values, so anything that is not a NaN is an infinity and its sign
// picks the text.
std::string Special(long double v) {
  if (std::isnan(v)) return "Nan";
  return v < 0 ? "-Inf" : "+Inf";
}

}  // namespace

// Returns exactly `sig` digits (clamped to 1..40) with `exponent` as the power of ten of the first
// digit. Zero gives `sig` zeros and is never marked negative, even as -0.
DecimalDigits ToDigits(long double v, int sig) {
  DecimalDigits d;
  if (!std::isfinite(v)) {
    d.special = true;
    d.digits = Special(v);
    return d;
  }
  if (sig < 1) sig = 1;
  if (sig > 40) sig = 40;
  d.negative = std::signbit(v) && v != 0;
  if (v == 0) {
    d.digits.assign(sig, '0');
    return d;
  }
  // Enough extra digits that the rounding decision below sees the exact value.
  char buf[128];
  // For 123.456 and sig 4 this writes "1.2345600…e+02" with 28 decimals; the digits become
  // "12345600…" and the exponent 2. At most 64 digits plus the exponent fit the buffer.
  std::snprintf(buf, sizeof buf, "%.*Le", sig + 24, std::fabs(v));
  std::string all;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') all += *p;
  int exp = std::atoi(p + 1);
  std::string kept = all.substr(0, sig);
  // all[sig] always exists, since 24 more digits were printed. Halves round up: "1234" followed by
  // '5' becomes "1235".
  if (all[sig] >= '5') {
    int k = sig - 1;
    while (k >= 0 && kept[k] == '9') kept[k--] = '0';
    // A carry through all nines: for 9.997 with sig 3, "999" becomes "000", a '1' is put in front
    // and the last digit dropped, giving "100" with exponent 1, that is 10.0.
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

namespace {

// Whether cutting `digits` before index `at` rounds up: half up, and for Write also when
// the value falls short of a half only in its last binary digits (2.675 is stored as
// 2.67499999999999999996: a 4, nines, and a last digit but one of 8 or 9), as Free
// Pascal's Write rounds the decimal the value was written as.
bool RoundsUp(const std::string& digits, int at, bool writeRule) {
  // An `at` outside the digits means nothing is cut off, so nothing rounds.
  int n = static_cast<int>(digits.size());
  if (at < 0 || at >= n) return false;
  if (digits[at] >= '5') return true;
  if (!writeRule || digits[at] != '4') return false;
  while (n > at && digits[n - 1] == '0') --n;  // the digits the value needs
  // At least three digits must follow `at` before the trailing zeros, the last but one at least 8
  // and all before it nines. With "12499985" and at 2 the digits after the '4' are 9, 9, 9, 8, 5,
  // so it rounds up to "13".
  if (at >= n - 3 || digits[n - 2] < '8') return false;
  for (int k = at + 1; k < n - 2; ++k)
    if (digits[k] != '9') return false;
  return true;
}

// The first `sig` of d's digits, rounded.
DecimalDigits RoundDigits(DecimalDigits d, int sig, bool writeRule) {
  // Nothing to drop: the digits come back as they are, not padded to `sig`.
  if (d.special || sig >= static_cast<int>(d.digits.size())) return d;
  bool up = RoundsUp(d.digits, sig, writeRule);
  d.digits.resize(sig);
  if (up) {
    int k = sig - 1;
    while (k >= 0 && d.digits[k] == '9') d.digits[k--] = '0';
    // An all-nines carry keeps `sig` digits by putting a '1' in front, dropping the last digit and
    // raising the exponent.
    if (k < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    } else {
      ++d.digits[k];
    }
  }
  return d;
}

}  // namespace

// Precision outside 1..18 becomes 18. Trailing zeros are dropped, so 2.50 shows as "2.5".
std::string FormatGeneral(long double v, int precision) {
  if (!std::isfinite(v)) return Special(v);
  if (v == 0) return "0";
  if (precision < 1 || precision > 18) precision = 18;
  DecimalDigits d = ToDigits(v, precision);
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = d.negative ? "-" : "";
  // Exponent form when the integer part needs more digits than the precision or the value is below
  // 0.00001: with precision 5, 1234567 gives "1.2346E6", while 0.00001234 stays "0.00001234".
  if (d.exponent >= precision || d.exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(d.exponent);
    return out;
  }
  if (d.exponent < 0) {
    // Exponent -3 with digits "15" puts two zeros after the point: "0.0015".
    out += "0." + std::string(-d.exponent - 1, '0') + digits;
  } else {
    // The integer part is padded with zeros when the digits end before the point: digits "12" at
    // exponent 3 give "1200".
    std::string intPart = digits.substr(0, std::min<size_t>(digits.size(), d.exponent + 1));
    intPart.append(d.exponent + 1 - intPart.size(), '0');
    out += intPart;
    if (digits.size() > static_cast<size_t>(d.exponent + 1))
      out += "." + digits.substr(d.exponent + 1);
  }
  return out;
}

// Rounds twice: first to `maxSig` significant digits in ToDigits, then at the last requested
// decimal through RoundsUp, which applies Write's rule only when `writeRule` is set. Decimals are
// clamped to 0..60.
std::string FormatFixed(long double v, int decimals, bool thousands, int maxSig, bool writeRule) {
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
  // A keep below zero means the first digit lies beyond the second decimal place after the last
  // one shown, so the value always shows as zero, e.g. 0.0009 with 2 decimals gives "0.00".
  if (keep < 0 || v == 0) {
    intPart = "0";
    frac.assign(decimals, '0');
  } else {
    // When more digits are kept than ToDigits produced, zeros fill the rest.
    std::string kept = digits.substr(0, std::min<size_t>(digits.size(), keep));
    kept.append(keep - kept.size(), '0');
    // With keep 0 the rounding can still create a digit: 0.006 with 2 decimals keeps "", rounds up
    // to "1" at exponent -2, and shows "0.01".
    if (RoundsUp(digits, keep, writeRule)) {
      int k = keep - 1;
      while (k >= 0 && kept[k] == '9') kept[k--] = '0';
      // Unlike RoundDigits, no digit is dropped: the extra digit joins the integer part through
      // the raised exponent, so 9.996 with 2 decimals gives "10.00".
      if (k < 0) {
        kept.insert(kept.begin(), '1');
        ++exp;
      } else {
        ++kept[k];
      }
    }
    int intLen = exp + 1;
    // A value below 1 gets leading zeros in the fraction, then the fraction is cut or padded to
    // exactly `decimals`.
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
  // A value that shows as nothing but zeros gets no minus sign: -0.001 with 2 decimals gives
  // "0.00".
  bool allZero = intPart.find_first_not_of('0') == std::string::npos &&
                 frac.find_first_not_of('0') == std::string::npos;
  std::string out = d.negative && !allZero ? "-" : "";
  out += thousands ? Group(intPart) : intPart;
  if (decimals > 0) out += "." + frac;
  return out;
}

// Precision is clamped to 1..21 and the exponent always carries a sign, padded to `minExpDigits`:
// 1234.5 with precision 3 and 2 exponent digits gives "1.23E+03".
std::string FormatExponent(long double v, int precision, int minExpDigits, int writeDigits) {
  if (!std::isfinite(v)) return Special(v);
  if (precision < 1) precision = 1;
  if (precision > 21) precision = 21;
  // When `writeDigits` exceeds the precision, the value is first taken to that many digits and
  // then cut with Write's rounding rule, so a value stored just below a half still rounds up.
  DecimalDigits d = writeDigits > precision ? RoundDigits(ToDigits(v, writeDigits), precision, true)
                                            : ToDigits(v, precision);
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (precision > 1) out += "." + d.digits.substr(1);
  std::string e = std::to_string(std::abs(d.exponent));
  if (static_cast<int>(e.size()) < minExpDigits) e.insert(0, minExpDigits - e.size(), '0');
  out += "E";
  out += d.exponent < 0 ? "-" : "+";
  return out + e;
}

namespace {

// The digits Write shows of a real of the type (its size, 16 for Currency) in exponent form.
int WrittenDigits(int floatBytes) {
  // 4 bytes show 10 digits, 8 show 17, 16 show 19, and any other size shows 21.
  return floatBytes == 4 ? 10 : floatBytes == 8 ? 17 : floatBytes == 16 ? 19 : 21;
}

}  // namespace

std::string WriteRealDefault(long double v, int floatBytes, int64_t width) {
  int sig = WrittenDigits(floatBytes);
  // The exponent has 2 digits for 4 and 16 bytes, 3 for 8 bytes and 4 otherwise.
  int expDigits = floatBytes == 4 || floatBytes == 16 ? 2 : floatBytes == 8 ? 3 : 4;
  if (!std::isfinite(v)) {
    std::string s = Special(v);
    // A non-finite value is right-aligned in sig + 6 + expDigits characters, which for 8 bytes is
    // 26.
    return std::string(sig + 6 + expDigits - s.size(), ' ') + s;
  }
  // A width gives the digits: " d.dE+dddd" at the least, all of them at the most.
  const int all = sig;
  // A width of 12 for 8 bytes leaves 12 - 7 = 5 digits, " d.ddddE+ddd". A negative width keeps
  // every digit, and the clamp never goes below 2 digits.
  if (width >= 0) sig = static_cast<int>(std::clamp<int64_t>(width - (4 + expDigits), 2, sig));
  std::string s = FormatExponent(v, sig, expDigits, all);
  // A non-negative value gets a leading blank where the minus sign would go.
  return s[0] == '-' ? s : " " + s;
}

std::string WriteReal(long double v, int floatBytes, int64_t width, int64_t decimals) {
  // A value of the smaller types is shown as that type holds it.
  if (floatBytes == 8 && std::isfinite(static_cast<double>(v))) v = static_cast<double>(v);
  if (floatBytes == 4 && std::isfinite(static_cast<float>(v))) v = static_cast<float>(v);
  std::string s;
  // Decimals are capped at 60 and use the type's digit count and Write's rounding rule.
  if (decimals >= 0) {
    s = FormatFixed(v, static_cast<int>(std::min<int64_t>(decimals, 60)), false,
                    WrittenDigits(floatBytes), true);
  } else {
    s = WriteRealDefault(v, floatBytes, width);
  }
  // Write keeps the sign of a negative value that rounds to zero, and of -0.
  if (std::signbit(v) && std::isfinite(v) && s.find('-') == std::string::npos) {
    // In the default form the leading blank becomes the sign, so the width is kept; fixed text
    // gets the sign in front: -0.001 with 2 decimals gives "-0.00".
    if (s[0] == ' ')
      s[0] = '-';
    else
      s.insert(0, "-");
  }
  return s;
}

std::string FloatToStrF(long double v, int format, int precision, int digits) {
  // Precision is capped at 18, as for FormatGeneral.
  if (precision > 18) precision = 18;
  switch (format) {
    case 0:  // ffGeneral
      return FormatGeneral(v, precision);
    case 1:  // ffExponent: at most four exponent digits
      // A requested exponent digit count above 4 becomes 4.
      return FormatExponent(v, precision, std::min(digits, 4));
    case 2:    // ffFixed
    case 3:    // ffNumber
    case 4: {  // ffCurrency (no currency symbol: the calculator has none)
      DecimalDigits d = ToDigits(v, precision);
      // A value with more integer digits than the precision falls back to the general form, e.g.
      // 1.5E20 at precision 15 gives "1.5E20".
      if (d.exponent >= precision) return FormatGeneral(v, precision);
      // Thousands separators for formats 3 and 4 only, and at most 18 decimals.
      return FormatFixed(v, std::min(digits, 18), format != 2, precision);
    }
    default:
      return FormatGeneral(v, precision);
  }
}

namespace {

// The sections of a FormatFloat pattern: "positive;negative;zero" (';' in quotes is text).
std::vector<std::string> PatternSections(const std::string& pattern) {
  // At most three sections: after the second ';' further semicolons stay in the third section as
  // text. Quote characters are kept in the section text, so later passes see the quoting.
  std::vector<std::string> out(1);
  char quote = 0;
  for (char c : pattern) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';' && out.size() < 3) {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

struct PatternShape {
  int intPlaces = 0;   // '0' and '#' before the decimal point
  int minInt = 0;      // from the first '0' before the decimal point on
  int fracPlaces = 0;  // '0' and '#' after it
  int minFrac = 0;     // up to the last '0' after it
  bool thousands = false;
  bool scientific = false;
  int expDigits = 0;
};

// For "#,##0.0#" the integer placeholders are #, #, # and 0 (the comma is not one), so intPlaces
// is 4 and minInt 1; fracPlaces is 2 and minFrac 1.
PatternShape ShapeOf(const std::string& sec) {
  PatternShape s;
  bool inFrac = false, afterExp = false;
  int firstZero = -1;
  char quote = 0;
  for (size_t k = 0; k < sec.size(); ++k) {
    char c = sec[k];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    switch (c) {
      case '"':
      case '\'':
        quote = c;
        break;
      case '0':
      case '#':
        if (afterExp) break;  // placeholders after the exponent are text
        if (inFrac) {
          ++s.fracPlaces;
          if (c == '0') s.minFrac = s.fracPlaces;
        } else {
          if (c == '0' && firstZero < 0) firstZero = s.intPlaces;
          ++s.intPlaces;
        }
        break;
      case '.':
        inFrac = true;
        break;
      case ',':
        s.thousands = true;
        break;
      case 'e':
      case 'E':
        if (k + 1 < sec.size() && (sec[k + 1] == '+' || sec[k + 1] == '-')) {
          s.scientific = true;
          // Skips the sign and counts the zeros that follow; the step back lets the loop's
          // increment land on the first character after them.
          k += 2;
          while (k < sec.size() && sec[k] == '0') ++s.expDigits, ++k;
          --k;
          s.expDigits = std::min(s.expDigits, 4);
          afterExp = true;
        } else {
          ++k;  // 'E' without a sign is text, and so is the character after it
        }
        break;
      default:
        break;
    }
  }
  if (firstZero >= 0) s.minInt = s.intPlaces - firstZero;
  return s;
}

}  // namespace

std::string FormatFloatPattern(const std::string& pattern, long double v) {
  if (!std::isfinite(v)) return Special(v);
  std::vector<std::string> sections = PatternSections(pattern);
  size_t pick = 0;
  // A negative value uses the second section and zero the third, but only when that section exists
  // and is not empty; otherwise the first one applies.
  if (v < 0 && sections.size() > 1 && !sections[1].empty())
    pick = 1;
  else if (v == 0 && sections.size() > 2 && !sections[2].empty())
    pick = 2;
  const std::string& sec = sections[pick];
  // The negative section writes its own sign, if any.
  bool minus = v < 0 && pick == 0;
  long double a = std::fabs(v);
  PatternShape shape = ShapeOf(sec);
  // Values of 18 integer digits or more are beyond a pattern's digits.
  if (sec.empty() || (!shape.scientific && a != 0 && ToDigits(a, 18).exponent >= 17))
    return FormatGeneral(v, 15);

  std::string ip, fp;
  int exponent = 0;
  if (shape.scientific) {
    // Scientific form takes as many significant digits as there are placeholders (1..18). With
    // "0.00E+00" and 1234.5 the digits are "123": "1" fills the integer place, "23" the fraction,
    // and the exponent is 3 + 1 - 1 = 3, giving "1.23E+03".
    int sig = std::clamp(shape.intPlaces + shape.fracPlaces, 1, 18);
    DecimalDigits d = ToDigits(a, sig);
    ip = d.digits.substr(0, std::min<size_t>(shape.intPlaces, d.digits.size()));
    fp = d.digits.substr(ip.size());
    exponent = a == 0 ? 0 : d.exponent + 1 - shape.intPlaces;
  } else {
    std::string fixed = FormatFixed(a, shape.fracPlaces, false, 18);
    size_t dot = fixed.find('.');
    ip = fixed.substr(0, dot);
    if (dot != std::string::npos) fp = fixed.substr(dot + 1);
    // An integer part of zero is dropped so that '#' placeholders show nothing, then '0'
    // placeholders pad it back: "#.##" with 0.5 gives ".5".
    if (ip == "0") ip.clear();
    if (static_cast<int>(ip.size()) < shape.minInt) ip.insert(0, shape.minInt - ip.size(), '0');
  }
  while (static_cast<int>(fp.size()) > shape.minFrac && fp.back() == '0') fp.pop_back();

  std::string out = minus ? "-" : "";
  auto putInt = [&](size_t pos) {
    out += ip[pos];
    size_t fromRight = ip.size() - 1 - pos;
    // Grouping counts digits of `ip` to the right, not the positions of commas in the pattern.
    if (shape.thousands && fromRight > 0 && fromRight % 3 == 0) out += ',';
  };
  // Integer digits beyond the placeholders go where the first placeholder is.
  size_t extra = ip.size() > static_cast<size_t>(shape.intPlaces) ? ip.size() - shape.intPlaces : 0;
  auto putExtra = [&] {
    for (size_t k = 0; k < extra; ++k) putInt(k);
    extra = 0;
  };
  int intSeen = 0;
  size_t fracSeen = 0;
  bool inFrac = false, expDone = false;
  char quote = 0;
  for (size_t k = 0; k < sec.size(); ++k) {
    char c = sec[k];
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        out += c;
      continue;
    }
    switch (c) {
      case '"':
      case '\'':
        quote = c;
        break;
      case '0':
      case '#':
        if (expDone) {
          out += c;
        } else if (!inFrac) {
          putExtra();
          // Placeholders align to `ip` from the right: those left of its first digit map to a
          // negative position and write nothing.
          int pos = intSeen++ - (shape.intPlaces - static_cast<int>(ip.size()));
          if (pos >= 0 && pos < static_cast<int>(ip.size())) putInt(pos);
        } else if (fracSeen < fp.size()) {
          out += fp[fracSeen++];
        }
        break;
      case '.':
        if (!inFrac && !expDone) {
          putExtra();
          inFrac = true;
          // The point is written only when fraction digits are left, so "0.##" with 3 gives "3".
          if (!fp.empty()) out += '.';
        }
        break;
      case ',':
        // Commas write nothing where they stand; putInt places the separators.
        break;
      case 'e':
      case 'E':
        if (shape.scientific && !expDone && k + 1 < sec.size() &&
            (sec[k + 1] == '+' || sec[k + 1] == '-')) {
          putExtra();
          char sign = sec[k + 1];
          std::string es = std::to_string(std::abs(exponent));
          if (static_cast<int>(es.size()) < shape.expDigits)
            es.insert(0, shape.expDigits - es.size(), '0');
          // The exponent letter keeps the pattern's case; a negative exponent always gets '-', a
          // positive one '+' only for "E+".
          out += c;
          if (exponent < 0)
            out += '-';
          else if (sign == '+')
            out += '+';
          out += es;
          // Moves past the sign and the exponent's zeros, which were already accounted for as its
          // digit count.
          k += 1;
          while (k + 1 < sec.size() && sec[k + 1] == '0') ++k;
          expDone = true;
        } else {
          // An 'E' without a sign, or a second exponent, is copied with the character after it, as
          // ShapeOf skipped them.
          out += c;
          if (k + 1 < sec.size()) out += sec[++k];
        }
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Walks the format once, copying text and turning each specifier into text from the next argument;
// "%%" is a literal percent sign and a '%' at the end is invalid.
std::string FormatText(const std::string& fmt, const std::vector<FormatArg>& args) {
  std::string out;
  size_t argi = 0;
  // The messages quote the format, as Delphi's do.
  auto bad = [&] {
    ThrowRun("EConvertError", "Format '" + fmt + "' invalid or incompatible with argument");
  };
  auto missing = [&] { ThrowRun("EConvertError", "No argument for format '" + fmt + "'"); };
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
      if (num > 100000) bad();
    }
    // "n:" sets the argument index, and later specifiers without an index continue from it. Digits
    // without a colon are a width, so the scan restarts at them.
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
    if (k < fmt.size() && fmt[k] == '*') {
      if (argi >= args.size()) missing();
      if (args[argi].tag != kTagInt && args[argi].tag != kTagInt64) bad();
      // A negative width pads on the right; the widths a text can take are bounded.
      long long w = args[argi++].i;
      if (w < 0) left = true;
      if (w < -100000 || w > 100000) bad();
      width = static_cast<int>(w < 0 ? -w : w);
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
        if (argi >= args.size()) missing();
        if (args[argi].tag != kTagInt && args[argi].tag != kTagInt64) bad();
        long long p = args[argi++].i;
        if (p > 100000) bad();
        prec = p < 0 ? -1 : static_cast<int>(p);  // a negative precision is none
        ++k;
      } else {
        while (k < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[k]))) {
          prec = prec * 10 + (fmt[k++] - '0');
          if (prec > 100000) bad();
        }
      }
    }
    if (k >= fmt.size()) bad();
    if (argi >= args.size()) missing();
    const FormatArg& a = args[argi++];
    // Conversion letters are accepted in either case.
    char conv = static_cast<char>(std::tolower(static_cast<unsigned char>(fmt[k])));
    std::string s;
    switch (conv) {
      case 'd':
      case 'u':
      case 'x': {
        if (a.tag != kTagInt && a.tag != kTagInt64) bad();
        // A negative 32-bit value shows its 32-bit pattern for %u and %x, as Integer
        // arguments do; values outside 32 bits can only have come from an Int64.
        bool narrow = a.tag == kTagInt && a.i >= INT32_MIN && a.i < 0;
        unsigned long long bitsOf =
            narrow ? static_cast<uint32_t>(a.i) : static_cast<unsigned long long>(a.i);
        std::string digits;
        if (conv == 'x') {
          char buf[32];
          std::snprintf(buf, sizeof buf, "%llX", bitsOf);
          digits = buf;
        } else if (conv == 'u') {
          digits = std::to_string(bitsOf);
        } else {
          // Negating in unsigned arithmetic gives the magnitude even of INT64_MIN,
          // 9223372036854775808.
          digits = std::to_string(a.i < 0 ? 0 - static_cast<unsigned long long>(a.i)
                                          : static_cast<unsigned long long>(a.i));
        }
        // A precision is a minimum digit count, padded before the sign: %.4d of -7 gives "-0007".
        if (prec > 0 && static_cast<int>(digits.size()) < prec)
          digits.insert(0, prec - digits.size(), '0');
        s = (conv == 'd' && a.i < 0 ? "-" : "") + digits;
        break;
      }
      case 's':
        if (a.tag == kTagString)
          s = a.s;
        else if (a.tag == kTagChar)
          s = std::string(1, static_cast<char>(a.i));
        else
          bad();
        // For strings a precision is a maximum length.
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
        // At most 18 decimals, as for FloatToStrF.
        int decimals = prec < 0 ? 2 : std::min(prec, 18);
        if (conv == 'f')
          s = FormatFixed(v, decimals, false, 18);
        else if (conv == 'n' || conv == 'm')
          s = FormatFixed(v, decimals, true, 18);
        else if (conv == 'g')
          s = FormatGeneral(v, prec < 0 ? 15 : prec);
        else
          s = FormatExponent(v, prec < 0 ? 15 : std::min(prec, 18), 3);
        break;
      }
      default:
        bad();
    }
    // Blanks pad to the width, on the right when '-' was given or a '*' width was negative.
    if (width > 0 && static_cast<int>(s.size()) < width) {
      if (left)
        s.append(width - s.size(), ' ');
      else
        s.insert(0, width - s.size(), ' ');
    }
    out += s;
    // The length limit is checked after each specifier, so long padded output stops early.
    if (out.size() > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  }
  return out;
}

}  // namespace orvane::script
