/*
 * Turns a Real into display text in three forms and reads entry text back into a Real.
 * ToDecimalDigits is the shared step: it rounds the value once with std::to_chars into a digit
 * string and a point position, and General, Exponent and Number lay those digits out. Each form
 * checks NonFiniteText first, so the digit path only sees finite values. Number hands values with
 * more than 18 integer digits to General. ReadNumber rewrites entry text into the dotted C form,
 * lets std::from_chars convert it, and uses MagnitudeIsLarge to tell overflow from underflow.
 */
#include "engine/core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orvane {

namespace {

// The most significant digits any form writes: General and Exponent clamp their precision to
// 2..kMaxDigits, and Number rounds to it.
constexpr int kMaxDigits = 18;

std::string PadNumber(int n, int minDigits) {
  std::string s = std::to_string(n);
  // Pads with leading zeros up to minDigits; a minDigits of 0 adds none, so PadNumber(5, 3) gives
  // "005" and PadNumber(123, 0) gives "123".
  if (static_cast<int>(s.size()) < minDigits) s.insert(0, minDigits - s.size(), '0');
  return s;
}

// For a number text that did not fit the extended range: was it too large (not too small)?
bool MagnitudeIsLarge(const std::string& norm) {
  auto ePos = norm.find('e');
  std::string mantissa = norm.substr(0, ePos);
  // Without an 'e' the decimal exponent is 0.
  long exp10 = ePos == std::string::npos ? 0 : std::strtol(norm.c_str() + ePos + 1, nullptr, 10);
  auto dot = mantissa.find('.');
  std::string intPart = mantissa.substr(0, dot);
  auto firstNonZero = intPart.find_first_not_of("-+0");
  // With a non-zero integer digit, the magnitude is the count of integer digits from the first
  // non-zero one, plus exp10: "12.5e4932" gives 2 + 4932 > 0, too large.
  if (firstNonZero != std::string::npos) return long(intPart.size() - firstNonZero) + exp10 > 0;
  std::string fraction = dot == std::string::npos ? "" : mantissa.substr(dot + 1);
  // Only zeros before the point: the first non-zero fraction digit sits at 10^-(leadingZeros+1),
  // so "0.001e-5000" gives -5000 - 2, which is not above 0, too small.
  long leadingZeros = long(fraction.find_first_not_of('0'));
  return exp10 - leadingZeros > 0;
}

}  // namespace

std::string_view NonFiniteText(Real value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return {};
}

DecimalDigits ToDecimalDigits(Real value, int precision) {
  DecimalDigits d;
  // A negative zero is not marked negative, so it is written without a sign.
  d.negative = std::signbit(value) && value != 0;
  if (value == 0) {
    d.digits = "0";
    d.exponent = 1;
    return d;
  }
  // to_chars is exact and locale-free: "d.ddddde+XX" rounded to nearest, ties to even.
  char buf[64];
  // precision - 1 digits after the point in scientific form give precision significant digits:
  // 1234.5 with precision 3 gives "1.23e+03".
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           precision - 1);
  std::string_view text(buf, res.ptr - buf);
  auto ePos = text.find('e');
  for (char c : text.substr(0, ePos))
    if (c != '.') d.digits += c;
  int exp10 = 0;
  // Skips the 'e' and a '+'; a '-' is left for from_chars, which reads it as the exponent's sign.
  std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exp10);
  // d.ddd x 10^e equals 0.dddd x 10^(e+1): "1.23e+03" gives digits "123" and exponent 4.
  d.exponent = exp10 + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string General(Real value, int precision, int expDigits, char decimalSep) {
  if (auto nf = NonFiniteText(value); !nf.empty()) return std::string(nf);
  if (value == 0) return "0";
  precision = std::clamp(precision, 2, kMaxDigits);
  // Above 4, expDigits becomes 0, so PadNumber adds no zeros to the exponent.
  if (expDigits > 4) expDigits = 0;
  DecimalDigits d = ToDecimalDigits(value, precision);
  std::string out = d.negative ? "-" : "";
  const int e = d.exponent;
  // Scientific when there are more integer digits than precision, or the first digit lies below
  // 10^-4: with precision 10, 1E10 has exponent 11 and is written "1E10", while 0.0001 has
  // exponent -3 and stays "0.0001".
  if (e > precision || e < -3) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += decimalSep;
      out.append(d.digits, 1);
    }
    out += 'E';
    // The written exponent is e - 1 for the d.ddd form; only a minus is written, never a plus.
    if (e - 1 < 0) out += '-';
    out += PadNumber(std::abs(e - 1), expDigits);
  } else if (e <= 0) {
    out += '0';
    out += decimalSep;
    // Zeros between the point and the first digit: digits "123" with exponent -2 give 0.00123.
    out.append(-e, '0');
    out += d.digits;
  } else {
    std::string intPart = d.digits.substr(0, std::min<size_t>(e, d.digits.size()));
    // When the digits end before the point, zeros fill the integer part: "15" with exponent 4
    // gives 1500.
    intPart.append(e - intPart.size(), '0');
    out += intPart;
    if (static_cast<int>(d.digits.size()) > e) {
      out += decimalSep;
      out.append(d.digits, e);
    }
  }
  return out;
}

std::string Exponent(Real value, int precision, char decimalSep) {
  if (auto nf = NonFiniteText(value); !nf.empty()) return std::string(nf);
  precision = std::clamp(precision, 2, kMaxDigits);
  DecimalDigits d = ToDecimalDigits(value, precision);
  // Puts back the trailing zeros ToDecimalDigits dropped, so exactly precision digits show: 1.5
  // with precision 4 gives "1.500E+000", and zero gives "0.000E+000".
  d.digits.append(precision - d.digits.size(), '0');
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  out += decimalSep;
  out.append(d.digits, 1);
  const int e = d.exponent - 1;
  out += e < 0 ? "E-" : "E+";
  out += PadNumber(std::abs(e), 3);
  return out;
}

std::string Number(Real value, int decimals, char groupSep, char decimalSep) {
  if (auto nf = NonFiniteText(value); !nf.empty()) return std::string(nf);
  decimals = std::max(decimals, 0);
  DecimalDigits d = ToDecimalDigits(value, kMaxDigits);
  // An exponent above 18 means more than 18 integer digits, beginning at 1E18 (exponent 19);
  // decimals then serves as General's minimum count of exponent digits.
  if (value != 0 && d.exponent > kMaxDigits) return General(value, kMaxDigits, decimals, decimalSep);

  std::string intPart, fraction;
  // 1234.5678 with 2 decimals has exponent 4, and 4 + 2 < 18, so to_chars rounds once, straight to
  // "1234.57".
  if (value == 0 || d.exponent + decimals < kMaxDigits) {
    // Fewer than 18 significant digits are shown: round once, at the last decimal shown.
    char buf[96];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed,
                             decimals);
    std::string_view text(buf, res.ptr - buf);
    auto dot = text.find('.');
    intPart = std::string(text.substr(0, dot));
    if (dot != std::string_view::npos) fraction = std::string(text.substr(dot + 1));
  } else if (d.exponent <= 0) {
    intPart = "0";
    // Here exponent + decimals >= 18, so the zeros plus at most 18 digits never exceed decimals.
    fraction = std::string(-d.exponent, '0') + d.digits;
  } else {
    intPart = d.digits.substr(0, std::min<size_t>(d.exponent, d.digits.size()));
    intPart.append(d.exponent - intPart.size(), '0');
    if (static_cast<int>(d.digits.size()) > d.exponent) fraction = d.digits.substr(d.exponent);
  }
  // to_chars gives exactly decimals digits, and the 18-digit branches are never longer, so this
  // only pads with zeros.
  fraction.resize(decimals, '0');

  const bool allZero = intPart.find_first_not_of('0') == std::string::npos &&
                       fraction.find_first_not_of('0') == std::string::npos;
  // No minus when every shown digit is zero: -0.0004 with 2 decimals shows 0.00, not -0.00.
  std::string out = (d.negative && !allZero) ? "-" : "";
  const size_t n = intPart.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes before each remaining run of three digits: "1234567" with a space gives "1
    // 234 567".
    if (i > 0 && (n - i) % 3 == 0) out += groupSep;
    out += intPart[i];
  }
  if (decimals > 0) {
    out += decimalSep;
    out += fraction;
  }
  return out;
}

std::optional<Real> ReadNumber(std::string_view text, char decimalSep) {
  std::string norm;
  norm.reserve(text.size() + 2);
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) norm += text[i++];
  int mantissaDigits = 0;
  bool point = false;
  // The mantissa keeps digits and the first decimalSep, written as '.'; a second separator or any
  // other character rejects the text.
  for (; i < text.size() && text[i] != 'E' && text[i] != 'e'; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      norm += c;
      ++mantissaDigits;
    } else if (c == decimalSep && !point) {
      norm += '.';
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (mantissaDigits == 0) {
    // No mantissa digit: only a text that ends right after a separator, like "," or "-,", reads as
    // 0; an empty text or "E5" is rejected.
    if (i == text.size() && point) return Real{0};
    return std::nullopt;
  }
  if (i < text.size()) {
    norm += 'e';
    ++i;
    std::string sign;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++];
    std::string digits;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      digits += text[i];
    }
    // An "E" with no digits is written as e0.
    if (digits.empty()) digits = "0";
    norm += sign + digits;
  }
  // from_chars reads the "C" form whatever locale the process runs in.
  Real v = 0;
  // from_chars takes no leading '+', so it is skipped.
  const char* first = norm.c_str() + (norm[0] == '+' ? 1 : 0);
  auto [ptr, ec] = std::from_chars(first, norm.c_str() + norm.size(), v);
  // The whole normalized text must be used up.
  if (ptr != norm.c_str() + norm.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports an out-of-range result for both overflow and underflow; MagnitudeIsLarge
    // tells which, and only overflow is rejected.
    if (MagnitudeIsLarge(norm)) return std::nullopt;
    return Real{0};
  }
  if (ec != std::errc() || std::isinf(v)) return std::nullopt;
  return v;
}

}  // namespace orvane
