/*
 * Checks, filters, reads and writes the text of one editor field. TypeIntoField adds typed
 * characters one at a time and keeps each only if FieldTextAcceptable still accepts the result, so
 * a typed field can always still become a number. ReadFieldNumber turns that text into a value
 * when the editor stores. FieldText writes register values back in the editor's own form, exponent
 * included.
 */
#include "engine/finance/editors/editor_field.h"

#include <cmath>

#include "engine/core/number_text.h"
#include "engine/finance/tvm.h"

namespace orvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool FieldTextAcceptable(FieldKind kind, std::string_view text, char decimalSep) {
  if (kind == FieldKind::Digits) {
    for (char c : text)
      if (!IsDigit(c)) return false;
    return true;
  }
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool point = false, digits = false;
  // The mantissa runs up to the first 'E'. Any second separator or other character rejects the
  // text, so "", "-" and "3." pass but "3.." does not.
  for (; i < text.size() && text[i] != 'E'; ++i) {
    if (IsDigit(text[i])) {
      digits = true;
    } else if (text[i] == decimalSep && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // With no exponent, a text with no digit is still accepted, as a number being typed.
  if (i == text.size()) return true;
  // An exponent only after a mantissa, as the editor writes very large or small values.
  if (!digits) return false;
  // The exponent's digits may be missing, so "1E" and "1E-" pass as well as "1E20".
  ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  for (; i < text.size(); ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

std::string TypeIntoField(FieldKind kind, std::string_view typed, char decimalSep) {
  std::string text;
  for (char c : typed) {
    // Typed 'E' is always dropped, so only FieldText's texts carry an exponent. With separator
    // ',', typing "1.2.3" gives "1,23", because the second separator is refused.
    if (c == '.' || c == ',') c = decimalSep;
    std::string next = text + c;
    if (c != 'E' && FieldTextAcceptable(kind, next, decimalSep)) text = std::move(next);
  }
  return text;
}

std::optional<Real> ReadFieldNumber(std::string_view text, char decimalSep) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Spaces are trimmed first, so a field holding only spaces also reads as 0.
  if (text.empty()) return Real{0};
  // A separator with no digit is no number, though the entry line reads it as 0.
  const std::string_view mantissa = text.substr(0, text.find_first_of("Ee"));
  // Example: "-", "," and "-,E5" have no digit before the exponent, so they give nothing.
  if (mantissa.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
  auto v = ReadNumber(text, decimalSep);
  // A non-finite result is refused, so text that overflows counts as no number.
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::string FieldText(Real value, int decimals, char decimalSep) {
  if (!std::isfinite(value)) return std::string(NonFiniteText(value));
  if (decimals == kIntegerPart) {
    const Real whole = std::trunc(value) + 0.0L;
    // Below 1e18 the whole part fits a long long and prints in full (12.9 gives "12"). Larger
    // values go through General with 18 digits.
    if (std::fabs(whole) < 1e18L) return std::to_string(static_cast<long long>(whole));
    return General(whole, 18, 0, decimalSep);
  }
  return General(RoundToDecimals(value, decimals), 15, 0, decimalSep);
}

}  // namespace orvane
