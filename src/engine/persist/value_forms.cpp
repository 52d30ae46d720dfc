/*
 * Turns reals, complex numbers, integers and truth values into the state file's text and back. A
 * real is written in a general form built from the shortest digits that read back exactly; a
 * complex part prefers 12 fixed decimals when they read back as the same double. Every reader
 * trims blanks first. The real and complex readers take INF and NAN in any case and check syntax
 * before converting, so a text that a converter would only partly take is refused whole.
 */
#include "engine/persist/value_forms.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/number_text.h"

namespace orvane {

namespace {

// Beyond this many integer digits (or below 1E-4) the general form takes an exponent.
constexpr int kPlainIntegerDigits = 15;

// The shortest decimal digits that read back as `value` (finite, non-zero), with the
// point's position: value = 0.d1d2... x 10^exponent.
template <typename T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  char buf[64];
  // With no precision, to_chars gives the shortest scientific text that reads back: 1234.5 gives
  // "1.2345e+03", so the digits are "12345" and the exponent is 3 + 1 = 4.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buf, res.ptr - buf);
  auto ePos = text.find('e');
  digits.clear();
  for (char c : text.substr(0, ePos))
    if (c != '.') digits += c;
  int exp10 = 0;
  const char* expFirst = text.data() + ePos + 1;
  if (*expFirst == '+') ++expFirst;
  std::from_chars(expFirst, text.data() + text.size(), exp10);
  exponent = exp10 + 1;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <typename T>
std::string GeneralText(T value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  std::string digits;
  int e = 0;
  ShortestDigits(value, digits, e);
  std::string out = value < 0 ? "-" : "";
  const int n = static_cast<int>(digits.size());
  // Past 15 integer digits or below 1E-4 the exponent form is used: 1e15 (e = 16) gives "1E15" and
  // 1e-5 (e = -4) gives "1E-5", while 1e-4 (e = -3) stays "0.0001".
  if (e > kPlainIntegerDigits || e < -3) {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += std::to_string(e - 1);
  } else if (e <= 0) {
    out += "0.";
    out.append(-e, '0');
    out += digits;
  } else {
    // The digits are padded with zeros when the point lies beyond them: 1200 (digits "12", e = 4)
    // gives "1200", and 1234.5 gives "1234.5".
    out.append(digits, 0, std::min(e, n));
    if (n < e) out.append(e - n, '0');
    if (n > e) {
      out += '.';
      out.append(digits, e);
    }
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// "INF", "+INF", "-INF", "NAN": what the writer gives for values no number text holds.
std::optional<long double> NonFinite(std::string_view t) {
  // NAN keeps no sign, so "-NAN" reads as a plain quiet NaN.
  const bool negative = !t.empty() && t[0] == '-';
  std::string_view word = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? t.substr(1) : t;
  if (EqualsNoCase(word, "INF"))
    return negative ? -std::numeric_limits<long double>::infinity()
                    : std::numeric_limits<long double>::infinity();
  if (EqualsNoCase(word, "NAN")) return std::numeric_limits<long double>::quiet_NaN();
  return std::nullopt;
}

// Sign, digits with at most one point (at least one digit), optional exponent with digits.
bool IsNumberSyntax(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  int digits = 0;
  bool point = false;
  // This accepts "5." and ".5" but not "." or "1E"; a second point returns false.
  for (; i < t.size() && t[i] != 'E' && t[i] != 'e'; ++i) {
    if (t[i] >= '0' && t[i] <= '9')
      ++digits;
    else if (t[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  if (digits == 0) return false;
  if (i == t.size()) return true;
  ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

// A complex part, rounded once from the text to a double.
std::optional<double> ReadDoublePart(std::string_view t) {
  if (auto nf = NonFinite(t)) return static_cast<double>(*nf);
  if (!IsNumberSyntax(t)) return std::nullopt;
  // Because from_chars takes no leading "+", it is dropped here; t is not empty, since the syntax
  // check needs a digit.
  std::string_view digits = t[0] == '+' ? t.substr(1) : t;
  double v = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec == std::errc() && ptr == digits.data() + digits.size()) return v;
  // Out of the double's range: the extended reading tells too large from too small.
  auto wide = ReadNumber(t, '.');
  // A value too small for a double casts to zero or a subnormal; a value too large is refused.
  if (!wide || std::fabs(*wide) > std::numeric_limits<double>::max()) return std::nullopt;
  return static_cast<double>(*wide);
}

}  // namespace

std::string RealText(Real value) {
  return GeneralText(value);
}

std::string FixedText(Real value) {
  if (auto nf = NonFiniteText(value); !nf.empty()) return std::string(nf);
  char buf[5000];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 12);
  std::string out(buf, res.ptr - buf);
  // Negative zero, and any negative that rounds to zero at 12 decimals, loses its minus: -1e-13
  // gives "0.000000000000".
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

namespace {

// A complex part in the file's fixed form with 12 decimals when that reads back as the
// same double, else the shortest text that does: 12 decimals would turn 1E-13 into 0.
std::string ComplexPartText(double value) {
  if (std::isfinite(value)) {
    std::string fixed = FixedText(value);
    if (auto back = ReadDoublePart(fixed); back && *back == value) return fixed;
  }
  return GeneralText(value);
}

}  // namespace

std::string ComplexText(Complex value) {
  std::string out = ComplexPartText(value.real());
  // A NaN gets the "+" too, and so does a negative zero, which FixedText writes unsigned; 3-2i
  // gives "3.000000000000-2.000000000000i".
  if (!(value.imag() < 0)) out += '+';
  out += ComplexPartText(value.imag());
  out += 'i';
  return out;
}

std::string IntegerText(long long value) {
  return std::to_string(value);
}

std::string BoolText(bool value) {
  return value ? "-1" : "0";
}

std::optional<Real> ReadRealText(std::string_view text) {
  text = Trim(text);
  if (auto nf = NonFinite(text)) return *nf;
  if (!IsNumberSyntax(text)) return std::nullopt;
  return ReadNumber(text, '.');
}

std::optional<Complex> ReadComplexText(std::string_view text) {
  text = Trim(text);
  // Without a trailing "i", the text is a real part alone.
  if (text.empty() || text.back() != 'i') {
    auto re = ReadDoublePart(text);
    if (!re) return std::nullopt;
    return Complex(*re, 0.0);
  }
  std::string_view body = text.substr(0, text.size() - 1);
  // The imaginary part's sign: the last "+" or "-" that does not belong to an exponent.
  size_t split = std::string_view::npos;
  // The scan stops before index 0, so a leading sign stays with its number ("-2i" is pure
  // imaginary); "1-2E-3i" skips the "-" after E and splits before "2E-3".
  for (size_t p = body.size(); p-- > 1;) {
    if ((body[p] == '+' || body[p] == '-') && body[p - 1] != 'E' && body[p - 1] != 'e') {
      split = p;
      break;
    }
  }
  if (split == std::string_view::npos) {
    auto im = ReadDoublePart(body);
    if (!im) return std::nullopt;
    return Complex(0.0, *im);
  }
  auto re = ReadDoublePart(body.substr(0, split));
  auto im = ReadDoublePart(body.substr(split));
  if (!re || !im) return std::nullopt;
  return Complex(*re, *im);
}

std::optional<long long> ReadIntegerText(std::string_view text) {
  text = Trim(text);
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  if (i == text.size()) return std::nullopt;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return std::nullopt;
  // A "-" stays for from_chars, but a "+" is dropped because from_chars does not take it.
  std::string_view digits = text.substr(negative ? 0 : i);
  long long v = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // Too many digits saturate rather than fail: "99999999999999999999" reads as the largest long
  // long.
  if (ec == std::errc::result_out_of_range)
    return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

std::optional<bool> ReadBoolText(std::string_view text) {
  text = Trim(text);
  if (EqualsNoCase(text, "TRUE")) return true;
  if (EqualsNoCase(text, "FALSE")) return false;
  auto v = ReadRealText(text);
  if (!v) return std::nullopt;
  // Any number counts, and every non-zero value, NaN included, is true: "-1" is true and "0.0" is
  // false.
  return *v != 0;
}

}  // namespace orvane
