/*
 * Converts between doubles and the number texts of formulas. FormatNumber asks std::to_chars for
 * 15 significant digits in scientific form, then lays the digits out again as plain or E notation.
 * ParseNumberText and ParseLiteral both check the whole text with IsNumberSyntax first and then
 * convert it with std::from_chars. When that conversion is out of range, LeadingExponent decides
 * whether the text was too large, which is rejected, or too small, which reads as zero.
 */
#include "engine/formula/number_text.h"

#include <charconv>
#include <cstdlib>

#include "engine/formula/quillon.h"

namespace orvane::formula {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Accepts [-+]digits[.digits][(E|e)[-+]digits], with at least one mantissa digit.
bool IsNumberSyntax(std::string_view t) {
  // `digits` counts mantissa digits on both sides of the point, so "5." and ".5" pass while "-" or
  // "." alone fail at the zero check.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
    // An exponent mark needs at least one digit: "1E" and "1e+" are rejected here.
    if (expDigits == 0) return false;
  }
  // Anything left over, as in "1.5x" or "1 ", makes the text no number.
  return i == t.size();
}

// Decimal exponent of the leading significant digit of a well-formed unsigned literal, used
// only to tell overflow from underflow when the conversion is out of range.
long LeadingExponent(std::string_view t) {
  long position = 0;  // exponent of the digit being read
  std::size_t i = 0;
  std::size_t intDigits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++intDigits;
  long lead = 0;
  bool found = false;
  for (std::size_t k = 0; k < intDigits; ++k)
    if (t[k] != '0') {
      // The first nonzero integer digit sets the exponent: in "00120" it sits at k = 2 of 5
      // digits, so lead = 5 - 2 - 1 = 2.
      lead = static_cast<long>(intDigits - k - 1);
      found = true;
      break;
    }
  if (i < t.size() && t[i] == '.') {
    ++i;
    position = -1;
    while (i < t.size() && IsDigit(t[i])) {
      // Only reached when the integer part was all zeros: in "0.003" the 3 is read at position -3,
      // so lead = -3.
      if (!found && t[i] != '0') lead = position, found = true;
      ++i, --position;
    }
  }
  // An all-zero mantissa has no leading digit, so a large negative value is returned and the text
  // counts as too small.
  if (!found) return -100000;  // zero
  long exponent = 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool negative = false;
    // Indexing without a bound check relies on the text being well formed, so a digit follows the
    // mark.
    if (t[i] == '-' || t[i] == '+') negative = t[i++] == '-';
    for (; i < t.size(); ++i) {
      // Accumulation stops once the exponent reaches 100000, which keeps the long from overflowing
      // on very long exponents while still deciding the sign of the sum.
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // For example, "12e400" gives 1 + 400 = 401 (too large), and "0.0012e-320" gives -3 - 320 = -323
  // (too small).
  return lead + exponent;
}

}  // namespace

std::string FormatNumber(double value) {
  // Both 0.0 and -0.0 compare equal to zero, so both print as "0".
  if (value == 0.0) return "0";
  char buf[64];
  // Precision 14 gives one leading digit plus 14 fraction digits, which is 15 significant digits,
  // for example "3.14159265358979e+00".
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const std::size_t ePos = sci.find('e');
  std::string digits;
  // The leading digit is joined with the fraction digits, skipping the point at index 1.
  digits += sci[0];
  digits += sci.substr(2, ePos - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

  std::string text = negative ? "-" : "";
  // Values below 1e-5 or with 16 or more integer digits use E notation: 1e-6 gives "1E-6" and
  // 1.5e20 gives "1.5E20".
  if (exponent < -5 || exponent >= 15) {
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    // 0.00123 has exponent -3 and digits "123", so the text is "0." followed by 2 zeros and "123",
    // giving "0.00123".
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto intDigits = static_cast<std::size_t>(exponent + 1);
    // The number has exponent + 1 integer digits. For 1500, intDigits is 4 and the digits are
    // "15", so two zeros are padded. For 3.25, intDigits is 1 and the result is "3.25".
    if (digits.size() <= intDigits) {
      text += digits + std::string(intDigits - digits.size(), '0');
    } else {
      text += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
    }
  }
  return text;
}

bool ParseNumberText(std::string_view text, double& value) {
  if (!IsNumberSyntax(text)) return false;
  // std::from_chars does not accept a leading '+', so it is stripped after the syntax check.
  if (text.front() == '+') text.remove_prefix(1);
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    // The sign is removed first because LeadingExponent reads only unsigned literals.
    if (LeadingExponent(text) >= 0) return false;  // beyond the range: no number
    // A value below the smallest double reads as zero with its sign kept.
    value = negative ? -0.0 : 0.0;
    return true;
  }
  // Success also needs the whole text to have been consumed.
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

double ParseLiteral(std::string_view text) {
  if (!IsNumberSyntax(text))
    throw FormulaNumberError("'" + std::string(text) + "' is not a valid number");
  double value = 0.0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    if (LeadingExponent(text) >= 0)
      throw FormulaNumberError("'" + std::string(text) + "' is out of range");
    // A literal too small for a double reads as 0, as the declaration says. Only a literal too
    // large throws.
    return 0.0;
  }
  return value;
}

}  // namespace orvane::formula
