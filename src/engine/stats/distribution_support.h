#pragma once
// Helpers shared by the distribution families (not part of the catalogue's interface).
#include <cmath>
#include <limits>
#include <string>

#include "engine/stats/statistics.h"

namespace orvane::stats::detail {

inline constexpr Real kInfinity = std::numeric_limits<Real>::infinity();

[[noreturn]] inline void Refuse(const std::string& message) {
  throw EStatisticsInvalidArgument(message);
}

template <PointFunction F>
Real SurvivalOf(Real x, Real p1, Real p2) {
  return 1 - F(x, p1, p2);
}

// f / S, and +inf where nothing survives (the window shows "+inf" there).
template <PointFunction Density, PointFunction F>
Real HazardOf(Real x, Real p1, Real p2) {
  const Real s = 1 - F(x, p1, p2);
  if (s == 0) return kInfinity;
  return Density(x, p1, p2) / s;
}

// SD / mean; a zero mean has no coefficient of variation.
inline Real CoefficientOfVariation(Real sd, Real mean) {
  if (mean == 0) Refuse("CoefOfVariation: Division by zero");
  return sd / mean;
}

// A quantile needs 0 <= q <= 1 (0 < q < 1 where `open` is set).
inline void CheckProbability(Real q, bool open) {
  const bool inside = open ? (q > 0 && q < 1) : (q >= 0 && q <= 1);
  if (!inside) Refuse("Quantile: Invalid argument");
}

// Where the support of the family starts: the root search must not step below it.
enum class Support { WholeLine, FromZero };

// Solves F(x) = q with FindRoot on [lower, upper] at tolerance `tol`. The starting
// bracket is the family's usual one; when the root lies outside it (heavy tails, very
// small q) the bracket is widened until it holds the root, so that the search never
// answers with an end of the bracket.
Real QuantileByRoot(PointFunction f, Real q, Real p1, Real p2, Real lower, Real upper, Real tol,
                    Support support);

// Parameter checks for checkParameters.
void RequirePositive(std::string_view family, std::string_view symbol, Real value);
void RequireProbability(std::string_view family, std::string_view symbol, Real value);
void RequireCount(std::string_view family, std::string_view symbol, Real value);
void RequireFinite(std::string_view family, std::string_view symbol, Real value);

}  // namespace orvane::stats::detail
