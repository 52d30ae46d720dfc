/*
 * Turns reals and complex values into main-display, tape and stack-view texts, and converts reals
 * to and from base 2 to 16 digit strings. FormatNumberText takes the Fix path or the exponent path
 * (tidied, then moved to engineering form for Eng), and FinishDisplay makes sure the text carries
 * a separator. Tape texts are padded with trailing spaces to a fixed width.
 */
#include "engine/core/format.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/number_text.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {

constexpr size_t kDisplayWidth = 23;
constexpr size_t kTapeWidth = 27;

// Removes the "+" and the leading zeros of the exponent; drops an "E" left with nothing.
std::string TidyExponent(std::string text) {
  // "1.5E+007" becomes "1.5E7" and "2E-000" becomes "2".
  auto e = text.find('E');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  std::string exp = text.substr(e + 1);
  std::string sign;
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    if (exp[0] == '-') sign = "-";
    exp.erase(0, 1);
  }
  exp.erase(0, exp.find_first_not_of('0') == std::string::npos ? exp.size()
                                                                 : exp.find_first_not_of('0'));
  if (exp.empty()) return mantissa;
  return mantissa + "E" + sign + exp;
}

// Moves the point so that the exponent is a multiple of three.
std::string Engineering(const std::string& text, char s) {
  auto e = text.find('E');
  if (e == std::string::npos) return text;
  std::string sign, body = text.substr(0, e);
  if (!body.empty() && body[0] == '-') {
    sign = "-";
    body.erase(0, 1);
  }
  int x = std::stoi(text.substr(e + 1));
  auto point = body.find(s);
  std::string ip = body.substr(0, point);
  std::string fp = point == std::string::npos ? "" : body.substr(point + 1);
  // The remainder keeps the exponent's sign, so k digits move into the integer part and the
  // exponent drops by k: "1.2345E5" gives "123.45E3", and "1.5E-4" pads to "150.E-6".
  int r = x % 3;
  if (r != 0) {
    int k = r > 0 ? r : 3 + r;
    if (static_cast<int>(fp.size()) < k) fp.append(k - fp.size(), '0');
    ip += fp.substr(0, k);
    fp.erase(0, k);
    x -= k;
  }
  std::string out = sign + ip + s + fp;
  if (x != 0) out += "E" + std::to_string(x);
  return out;
}

std::string FixText(Real value, int decimals, const DisplaySettings& s) {
  // 10^-decimals held in single precision, as the display has always compared it.
  static const std::array<float, 19> kThresholds = [] {
    std::array<float, 19> t{};
    for (int d = 0; d < 19; ++d) t[d] = static_cast<float>(std::pow(10.0L, -d));
    return t;
  }();
  // Decimals outside 0..18 are clamped for the table. A nonzero value no larger than 10^-decimals
  // in magnitude takes exponent form instead of showing as zeros.
  const float threshold = kThresholds[std::clamp(decimals, 0, 18)];
  const bool positional = std::fabs(value) > threshold || value == 0;
  // A long text gives up decimals, never integer or exponent digits.
  for (int d = decimals;; --d) {
    std::string text;
    if (positional) {
      text = Number(value, d, s.groupSep, s.decimalSep);
      if (text.find('E') != std::string::npos) {
        // Beyond 18 digits: the General form, whose mantissa gives up digits instead.
        for (int p = 18; p >= 2 && text.size() > kDisplayWidth; --p)
          text = General(value, p, decimals, s.decimalSep);
        return text;
      }
    } else {
      text = Exponent(value, d + 1, s.decimalSep);
    }
    // At 0 decimals positional, or 1 in exponent form, the text is returned even if wider than the
    // display.
    if (text.size() <= kDisplayWidth || d <= (positional ? 0 : 1)) return text;
  }
}

std::string FinishDisplay(std::string text, char s) {
  // "12" becomes "12.", and an empty text shows "0" plus the separator.
  if (text.empty()) return std::string("0") + s;
  if (text.find(s) == std::string::npos) text += s;
  return text;
}

}  // namespace

std::string FormatNumberText(Real value, const DisplaySettings& s) {
  std::string text;
  if (s.format == NumberFormat::Fix) {
    text = FixText(value, s.decimals, s);
  } else {
    text = TidyExponent(Exponent(value, s.decimals + 1, s.decimalSep));
    if (s.format == NumberFormat::Eng) text = Engineering(text, s.decimalSep);
  }
  return FinishDisplay(std::move(text), s.decimalSep);
}

std::string FormatDisplayText(Real value, const DisplaySettings& s) {
  return FormatNumberText(value, s);
}

std::string FormatTapeText(Real value, char decimalSep) {
  std::string text = General(value, 14, 3, decimalSep);
  // INF and NAN stay unpadded; other texts are padded on the right to 27 characters, and longer
  // ones are kept as they are.
  if (text == "INF" || text == "NAN") return text;
  if (text.size() < kTapeWidth) text.append(kTapeWidth - text.size(), ' ');
  return text;
}

namespace {
std::string ComplexText(Complex c, int digits, char s) {
  std::string text = General(c.real(), digits, 3, s) + "+" + General(c.imag(), digits, 3, s) + "i";
  // A negative imaginary part brings its own minus, so the "+" before it is dropped: "3+-4i"
  // becomes "3-4i".
  auto pm = text.find("+-");
  if (pm != std::string::npos) text.erase(pm, 1);
  return text;
}
}  // namespace

std::string FormatComplexDisplayText(Complex c, char decimalSep) {
  return ComplexText(c, 6, decimalSep);
}

std::string FormatComplexTapeText(Complex c, char decimalSep) {
  std::string text = ComplexText(c, 8, decimalSep);
  if (text.size() < kTapeWidth) text.append(kTapeWidth - text.size(), ' ');
  return text;
}

std::string StackViewText(Real value, char decimalSep) {
  return General(value, 15, 0, decimalSep);
}

Real RoundHalfEven(Real value) {
  if (!std::isfinite(value)) return value;
  // Under ties to even, 2.5 gives 2 and 3.5 gives 4.
  Real r = std::nearbyint(value);  // the default rounding mode: to nearest, ties to even
  return r;
}

std::string FormatBase(int base, Real value, char decimalSep) {
  if (std::isnan(value)) return "NAN";
  if (value == 0) return "0";
  if (value > 1E20L || value < -1E20L) return texts::kOverflow;
  // The digit loop only knows non-negative values: the sign is written first.
  std::string sign = value < 0 ? "-" : "";
  Real v = std::fabs(value);
  const Real b = base;
  std::string out;
  int n = 0;
  // n becomes the highest power of the base not above the value; below 1 the text starts with "0"
  // and the separator at power -1.
  if (v >= 1) {
    while (std::pow(b, n + 1) <= v) ++n;
  } else {
    out = std::string("0") + decimalSep;
    n = -1;
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // At most 14 fractional digits are written, and writing stops once the remainder is used up at
  // or below the units place. Base 16 and 10.5 give "A.8".
  while (n > -15) {
    Real weight = std::pow(b, static_cast<Real>(n));
    int d = static_cast<int>(std::trunc(v / weight));
    d = d < 0 ? 0 : (d >= base ? base - 1 : d);
    out += kDigits[d];
    v -= d * weight;
    if (v <= 0 && n <= 0) break;
    if (n == 0) out += decimalSep;
    --n;
  }
  // The integer part is padded with zeros to a multiple of eight before the sign goes on, so 5
  // gives "00000101".
  if (base == 2) {
    size_t intLen = std::min(out.find(decimalSep), out.size());
    size_t padded = (intLen + 7) / 8 * 8;
    out.insert(0, padded - intLen, '0');
  }
  return sign + out;
}

Real ParseBase(std::string_view text, int base, char decimalSep) {
  auto point = text.find(decimalSep);
  std::string_view ip = text.substr(0, point);
  std::string_view fp = point == std::string_view::npos ? "" : text.substr(point + 1);
  auto digitValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  Real result = 0, weight = 1;
  bool negative = false;
  // The integer part is read from its last digit back. A minus anywhere makes the value negative,
  // and any other non-digit is skipped, so reading never fails: "-1A.8" in base 16 gives -26.5.
  for (auto it = ip.rbegin(); it != ip.rend(); ++it) {
    if (*it == '-') {
      negative = true;
      continue;
    }
    int d = digitValue(*it);
    if (d < 0) continue;
    result += d * weight;
    weight *= base;
  }
  weight = 1;
  for (char c : fp) {
    weight /= base;
    int d = digitValue(c);
    if (d >= 0) result += d * weight;
  }
  return negative ? -result : result;
}

}  // namespace orvane
