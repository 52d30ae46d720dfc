#include "engine/time/hms.h"

#include <cmath>
#include <cstdio>

#include "engine/core/number_text.h"

namespace orvane {

std::string FormatHMS(Real hours, char decimalSep) {
  if (!std::isfinite(hours)) return std::string(NonFiniteText(hours));
  std::string sign = hours < 0 ? "-" : "";
  Real x = std::nearbyint(std::fabs(hours) * 1e8L) / 1e8L;
  Real whole = std::trunc(x);
  Real minutes = std::nearbyint((x - whole) * 60 * 1e5L) / 1e5L;
  Real wholeMinutes = std::trunc(minutes);
  Real seconds = (minutes - wholeMinutes) * 60;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%02.0Lf:%02.0Lf:%06.3Lf", whole, wholeMinutes, seconds);
  std::string text = sign + buf;
  auto dot = text.rfind('.');
  if (dot != std::string::npos) text[dot] = decimalSep;
  return text;
}

namespace {
Real ReadPart(std::string_view text, char decimalSep) {
  if (text.empty()) return 0;
  auto v = ReadNumber(text, decimalSep);
  return v ? *v : 0;
}
}  // namespace

Real ParseHMS(std::string_view text, char decimalSep) {
  auto colon = text.find(':');
  if (colon != std::string_view::npos) {
    Real h = ReadPart(text.substr(0, colon), decimalSep);
    Real m = ReadPart(text.substr(colon + 1, 2), decimalSep);
    Real s = colon + 4 <= text.size() ? ReadPart(text.substr(colon + 4), decimalSep) : 0;
    Real sign = (!text.empty() && text[0] == '-') ? -1 : 1;
    return h + sign * (m / 60 + s / 3600);
  }
  auto h = text.find('h'), m = text.find('m'), s = text.find('s');
  constexpr auto npos = std::string_view::npos;
  Real hours = 0;
  if (h != npos)
    hours = ReadPart(text.substr(0, h), decimalSep);
  else if (m == npos && s == npos)
    hours = ReadPart(text, decimalSep);
  if (m != npos) {
    size_t from = h == npos ? 0 : h + 1;
    hours += ReadPart(text.substr(from, m > from ? m - from : 0), decimalSep) / 60;
    size_t to = s == npos ? text.size() : s;
    hours += ReadPart(text.substr(m + 1, to > m + 1 ? to - m - 1 : 0), decimalSep) / 3600;
  } else if (h != npos && s == npos) {
    hours += ReadPart(text.substr(h + 1), decimalSep) / 60;
  } else if (s != npos) {
    size_t from = h == npos ? 0 : h + 1;
    hours += ReadPart(text.substr(from, s > from ? s - from : 0), decimalSep) / 3600;
  }
  return hours;
}

}  // namespace orvane
