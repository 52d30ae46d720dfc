/*
 * Implements the root-based quantile search and the parameter checks shared by the families. Every
 * refusal throws EStatisticsInvalidArgument through Refuse, and the checks word their messages as
 * "<family>: Invalid parameter: <symbol> must ...".
 */
#include "engine/stats/distribution_support.h"

namespace orvane::stats::detail {

namespace {

// Doublings allowed while widening: 2^400 covers any finite extended quantile the
// families reach from their usual brackets.
constexpr int kWidenings = 400;

}  // namespace

Real QuantileByRoot(PointFunction f, Real q, Real p1, Real p2, Real lower, Real upper, Real tol,
                    Support support) {
  // q must lie strictly inside ]0;1[ before any search starts.
  CheckProbability(q, true);
  const auto objective = [f, support](Real x, Real a, Real b, Real target) {
    // Brent may probe a step below 0 near a root at the origin.
    if (support == Support::FromZero && x < 0) x = 0;
    return f(x, a, b) - target;
  };
  int widenings = 0;
  // Shifts the bracket up while F(upper) < q, so upper = 10 with F(10) < q becomes [10, 20]. The
  // count bounds the loop, and an upper end of 0 never grows, so it ends in the refusal.
  while (objective(upper, p1, p2, q) < 0) {
    if (++widenings > kWidenings) Refuse("Quantile: Invalid argument");
    lower = upper;
    upper *= 2;
  }
  widenings = 0;
  // Shifts the bracket down while F(lower) > q. From zero the lower end shrinks by 16 toward 0; on
  // the whole line it doubles, which moves it left only from a negative start.
  while (objective(lower, p1, p2, q) > 0) {
    if (++widenings > kWidenings) Refuse("Quantile: Invalid argument");
    upper = lower;
    lower = support == Support::FromZero ? lower / 16 : lower * 2;
  }
  const Real root = FindRoot(objective, lower, upper, tol, p1, p2, q);
  // A root that lands below 0 is clamped back into the support.
  return support == Support::FromZero && root < 0 ? 0 : root;
}

namespace {

std::string Prefix(std::string_view family, std::string_view symbol) {
  return std::string(family) + ": Invalid parameter: " + std::string(symbol);
}

}  // namespace

void RequireFinite(std::string_view family, std::string_view symbol, Real value) {
  if (!std::isfinite(value)) Refuse(Prefix(family, symbol) + " must be a finite number");
}

void RequirePositive(std::string_view family, std::string_view symbol, Real value) {
  RequireFinite(family, symbol, value);
  if (!(value > 0)) Refuse(Prefix(family, symbol) + " must be > 0");
}

void RequireProbability(std::string_view family, std::string_view symbol, Real value) {
  // NaN fails both comparisons and infinities fall outside the range, so no separate finiteness
  // check is needed.
  if (!(value > 0 && value < 1)) Refuse(Prefix(family, symbol) + " must lie in ]0;1[");
}

void RequireCount(std::string_view family, std::string_view symbol, Real value) {
  RequireFinite(family, symbol, value);
  // 3 passes; 2.5, 0 and -1 are refused.
  if (!(value >= 1 && value == std::floor(value))) {
    Refuse(Prefix(family, symbol) + " must be a whole number >= 1");
  }
}

}  // namespace orvane::stats::detail
