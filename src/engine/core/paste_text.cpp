/*
 * Reads clipboard text into the keys that would type it, either as a PastedNumber or as a cleaned
 * time text. WithoutBlanks runs first on both paths. ReadPastedNumber then splits off an imaginary
 * part when complex entry is allowed. Each part goes through ReadReal, which takes the sign and
 * decimal exponent, and ReadMantissa, which settles which of '.' and ',' is the decimal separator
 * and drops the group separators.
 */
#include "engine/core/paste_text.h"

#include <algorithm>

namespace orvane {

namespace {

// Drops blanks (also the no-break spaces word processors put between groups) and the
// apostrophe some locales group with; writes the typographic minus as "-". Empty when a
// character outside ASCII remains.
std::optional<std::string> WithoutBlanks(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::string_view rest = text.substr(i);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\'') continue;
    if (rest.starts_with("\xC2\xA0")) {  // no-break space
      // A multi-byte sequence is skipped by advancing i past its extra bytes; the loop's ++i steps
      // over the last one.
      i += 1;
    } else if (rest.starts_with("\xE2\x80\xAF") || rest.starts_with("\xE2\x80\x89")) {
      i += 2;  // narrow no-break space, thin space
    } else if (rest.starts_with("\xE2\x88\x92")) {  // minus sign
      out += '-';
      i += 2;
    } else if (c >= 0x80) {
      // Any other byte at 0x80 or above rejects the whole text.
      return std::nullopt;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool IsDigitIn(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  // 'A' in base 10 gives 10, which is not below the base, so it is not a digit; lowercase letters
  // never match, so the caller uppercases first.
  return v >= 0 && v < base;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Digits and separators into digits with at most one '.'.
std::optional<std::string> ReadMantissa(std::string_view s, int base) {
  const size_t lastDot = s.rfind('.'), lastComma = s.rfind(',');
  const auto dots = std::count(s.begin(), s.end(), '.');
  const auto commas = std::count(s.begin(), s.end(), ',');
  char decimal = 0;
  if (dots && commas) {
    decimal = lastDot > lastComma ? '.' : ',';
    // With both kinds present, the one that comes last is the decimal separator and may occur only
    // once: "1.234,5" takes ',', while "1,2.3.4" is rejected.
    if ((decimal == '.' ? dots : commas) > 1) return std::nullopt;
  } else if (dots == 1) {
    decimal = '.';
  } else if (commas == 1) {
    decimal = ',';
  }
  const size_t decimalAt = decimal ? s.rfind(decimal) : std::string_view::npos;
  std::string out;
  bool digit = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = Upper(s[i]);
    if (i == decimalAt) {
      out += '.';
    } else if (c == '.' || c == ',') {
      if (decimalAt != std::string_view::npos && i > decimalAt) return std::nullopt;
    } else if (IsDigitIn(c, base)) {
      out += c;
      digit = true;
    } else {
      return std::nullopt;
    }
  }
  // A text of separators alone is rejected.
  if (!digit) return std::nullopt;
  return out;
}

std::optional<PastedReal> ReadReal(std::string_view s, const PasteRules& rules) {
  PastedReal r;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    r.negative = s[0] == '-';
    s.remove_prefix(1);
  }
  // Only base 10 reads an exponent, because in base 16 'E' is a digit.
  if (rules.exponent && rules.base == 10) {
    if (const size_t e = s.find_first_of("eE"); e != std::string_view::npos) {
      std::string_view exp = s.substr(e + 1);
      s = s.substr(0, e);
      r.hasExponent = true;
      if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
        r.exponentNegative = exp[0] == '-';
        exp.remove_prefix(1);
      }
      // The exponent needs at least one digit after its sign: "1E" and "1E+" are rejected.
      if (exp.empty() || !std::all_of(exp.begin(), exp.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
      r.exponent = std::string(exp);
    }
  }
  auto mantissa = ReadMantissa(s, rules.base);
  if (!mantissa) return std::nullopt;
  r.mantissa = std::move(*mantissa);
  return r;
}

}  // namespace

std::optional<PastedNumber> ReadPastedNumber(std::string_view text, const PasteRules& rules) {
  const auto clean = WithoutBlanks(text);
  if (!clean || clean->empty()) return std::nullopt;
  std::string_view t = *clean;
  PastedNumber n;
  const char last = t.back();
  if (rules.complex && (last == 'i' || last == 'I' || last == 'j' || last == 'J')) {
    t.remove_suffix(1);
    // The imaginary part starts at the last sign that is not an exponent's.
    size_t split = 0;
    for (size_t i = t.size(); i-- > 1;) {
      // Searches backwards and stops before index 0, so a leading sign stays with its part: "-2-3"
      // splits at index 2, while "3e-2" has no split and is purely imaginary.
      if ((t[i] == '+' || t[i] == '-') && t[i - 1] != 'e' && t[i - 1] != 'E') {
        split = i;
        break;
      }
    }
    std::string imaginary(t.substr(split));
    // "i" alone, or after a sign, is one times i.
    if (imaginary.empty() || imaginary == "+" || imaginary == "-") imaginary += '1';
    auto im = ReadReal(imaginary, rules);
    // A purely imaginary number gets the real part 0.
    auto re = split ? ReadReal(t.substr(0, split), rules) : ReadReal("0", rules);
    if (!im || !re) return std::nullopt;
    n.real = std::move(*re);
    n.hasImaginary = true;
    n.imaginary = std::move(*im);
    return n;
  }
  auto re = ReadReal(t, rules);
  if (!re) return std::nullopt;
  n.real = std::move(*re);
  return n;
}

std::optional<std::string> ReadPastedTime(std::string_view text, char decimalSep) {
  auto clean = WithoutBlanks(text);
  if (!clean) return std::nullopt;
  bool digit = false;
  for (char& c : *clean) {
    // Uppercase letters are lowered, so "H" and "M" are accepted as 'h' and 'm'.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c == '.' || c == ',')
      c = decimalSep;
    else if (c != ':' && c != 'h' && c != 'm' && c != 's')
      return std::nullopt;
  }
  // The text must hold at least one digit.
  if (!digit) return std::nullopt;
  return clean;
}

}  // namespace orvane
