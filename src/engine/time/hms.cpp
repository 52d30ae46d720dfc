/*
 * Converts between decimal hours and hours-minutes-seconds text, and formats millisecond counts as
 * elapsed times. FormatHMS rounds the magnitude in two stages, hours to 1e-8 and then minutes to
 * 1e-5, before it splits off the fields, so that carries are absorbed first. ParseHMS strips one
 * leading minus, then chooses the colon reader or the unit-letter reader by whether any colon is
 * present. Both readers take each part through ReadPart, which refuses any sign inside a part.
 */
#include "engine/time/hms.h"

#include <cmath>
#include <cstdio>

#include "engine/core/number_text.h"

namespace orvane {

std::string FormatHMS(Real hours, char decimalSep) {
  if (!std::isfinite(hours)) return std::string(NonFiniteText(hours));
  const std::string sign = hours < 0 ? "-" : "";
  // Rounding to 1e-8 hours first turns 1.4999999999 into 1.5, so truncation gives whole 1 and not
  // a fraction just under a carry.
  const Real x = std::nearbyint(std::fabs(hours) * 1e8L) / 1e8L;
  Real whole = std::trunc(x);
  // Example: 0.2541666667 hours gives 15.25 minutes, so wholeMinutes is 15 and seconds is 0.25 ×
  // 60 = 15.000.
  Real minutes = std::nearbyint((x - whole) * 60 * 1e5L) / 1e5L;
  // 59.999999.. minutes round up to a whole hour.
  if (minutes >= 60) {
    whole += 1;
    minutes = 0;
  }
  const Real wholeMinutes = std::trunc(minutes);
  // The minutes fraction is at most 0.99999, so seconds stay below 60: 59.9994 prints as 59.999.
  const Real seconds = (minutes - wholeMinutes) * 60;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%02.0Lf:%02.0Lf:%06.3Lf", whole, wholeMinutes, seconds);
  std::string text = sign + buf;
  // Only the seconds field holds a point, so the last '.' is the one to replace with decimalSep.
  if (auto dot = text.rfind('.'); dot != std::string::npos) text[dot] = decimalSep;
  return text;
}

namespace {

constexpr auto npos = std::string_view::npos;

// One part of a time: unsigned, "0" when empty.
std::optional<Real> ReadPart(std::string_view text, char decimalSep) {
  // Because an empty part counts as 0, "1::30" reads as 1 hour and 30 seconds.
  if (text.empty()) return Real{0};
  // The only sign allowed is the one ParseHMS strips in front, so "1:-30" fails.
  if (text.find_first_of("+-") != npos) return std::nullopt;
  return ReadNumber(text, decimalSep);
}

std::optional<Real> ReadColonForm(std::string_view t, char sep) {
  Real parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // The third part takes everything left, colons included, so "1:2:3:4" hands "3:4" to ReadPart
    // as one part.
    const size_t colon = i < 2 ? t.find(':') : npos;
    auto v = ReadPart(t.substr(0, colon), sep);
    if (!v) return std::nullopt;
    parts[i] = *v;
    if (colon == npos) break;
    t.remove_prefix(colon + 1);
  }
  // Example: "1:30:36" gives 1 + 30/60 + 36/3600 = 1.51 hours.
  return parts[0] + parts[1] / 60 + parts[2] / 3600;
}

std::optional<Real> ReadUnitForm(std::string_view t, char sep) {
  const size_t h = t.find('h'), m = t.find('m'), s = t.find('s');
  for (char unit : {'h', 'm', 's'})
    if (size_t at = t.find(unit); at != npos && t.find(unit, at + 1) != npos) return std::nullopt;
  // Letters must come in the order h, m, s, and 's' may only be the last character.
  if (h != npos && ((m != npos && m < h) || (s != npos && s < h))) return std::nullopt;
  if (m != npos && s != npos && s < m) return std::nullopt;
  if (s != npos && s + 1 != t.size()) return std::nullopt;
  // With no letter at all, the whole text is a plain number of hours.
  if (h == npos && m == npos && s == npos) return ReadPart(t, sep);

  // Each letter ends its unit; digits after the last letter are the next unit down.
  Real total = 0;
  size_t from = 0;
  // The divisors turn each unit into hours.
  const std::pair<size_t, Real> units[] = {{h, 1}, {m, 60}, {s, 3600}};
  Real trailingDivisor = 0;
  for (const auto& [at, divisor] : units) {
    if (at == npos) continue;
    auto v = ReadPart(t.substr(from, at - from), sep);
    if (!v) return std::nullopt;
    total += *v / divisor;
    from = at + 1;
    // Digits after the last letter use the next unit down. "1h30" gives 1 + 30/60 = 1.5, and
    // "1m30" gives 30/3600. After 's', from already equals the size.
    trailingDivisor = divisor * 60;
  }
  if (from < t.size()) {
    auto v = ReadPart(t.substr(from), sep);
    if (!v) return std::nullopt;
    total += *v / trailingDivisor;
  }
  return total;
}

}  // namespace

std::optional<Real> ParseHMS(std::string_view text, char decimalSep) {
  // A negative time is a sign before its magnitude.
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  // Any colon selects the colon form, so in "1:30h" the 'h' is read as part of a number.
  auto v = text.find(':') != npos ? ReadColonForm(text, decimalSep) : ReadUnitForm(text, decimalSep);
  if (!v) return std::nullopt;
  return negative ? -*v : *v;
}

std::string FormatElapsed(std::int64_t ms, char decimalSep) {
  const bool negative = ms < 0;
  // Negating in unsigned arithmetic gives INT64_MIN its magnitude 2^63 without overflow.
  const std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
  // Example: 98,115,000 ms gives h 27, m 15, s 15, z 0, which prints as "27:15:15.000".
  const std::uint64_t h = u / 3600000, m = u / 60000 % 60, s = u / 1000 % 60, z = u % 1000;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%02llu:%02llu:%02llu%c%03llu", negative ? "-" : "",
                static_cast<unsigned long long>(h), static_cast<unsigned long long>(m),
                static_cast<unsigned long long>(s), decimalSep, static_cast<unsigned long long>(z));
  return buf;
}

// The hour field here has one digit, unlike the two of FormatElapsed.
std::string ZeroTimeText(char decimalSep) { return std::string("0:00:00") + decimalSep + "000"; }

}  // namespace orvane
