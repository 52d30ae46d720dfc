#include "engine/core/complex_text.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/number_text.h"

namespace orvane {

namespace {
// A part read as an extended real that a double cannot hold does not read.
std::optional<double> ReadPart(std::string_view text, char decimalSep) {
  auto v = ReadNumber(text, decimalSep);
  if (!v || std::fabs(*v) > std::numeric_limits<double>::max()) return std::nullopt;
  return static_cast<double>(*v);
}

// The imaginary part's sign before position `i`: the nearest "+", or "-" not after "E".
std::string_view::size_type ImaginarySign(std::string_view text, std::string_view::size_type i) {
  while (i-- > 0) {
    if (text[i] == '+') return i;
    if (text[i] == '-' && (i == 0 || text[i - 1] != 'E')) return i;
  }
  return std::string_view::npos;
}

// A typed part within 1E-12 of zero is held as 0, like every complex value stored.
double Denoised(double part) { return std::fabs(part) <= 1E-12 ? 0.0 : part; }
}  // namespace

ParsedComplex ParseComplex(std::string_view text, char decimalSep) {
  ParsedComplex out;
  auto iPos = text.find('i');
  auto sign = iPos == std::string_view::npos ? iPos : ImaginarySign(text, iPos);
  if (sign == std::string_view::npos) {
    std::string_view whole = iPos == std::string_view::npos ? text : text.substr(0, iPos);
    auto re = ReadPart(whole, decimalSep);
    out.ok = re.has_value();
    out.value = Complex(Denoised(re.value_or(0.0)), 0.0);
    return out;
  }
  double re = 0, im = 0;
  if (sign > 0) {
    auto v = ReadPart(text.substr(0, sign), decimalSep);
    if (v) re = *v;
    else out.ok = false;
  }
  if (iPos > sign + 1) {
    std::string_view imText = text.substr(sign, iPos - sign);
    if (imText[0] == '+') imText.remove_prefix(1);
    auto v = ReadPart(imText, decimalSep);
    if (v) im = *v;
    else out.ok = false;
  }
  out.value = Complex(Denoised(re), Denoised(im));
  return out;
}

}  // namespace orvane
