#pragma once
// The catalogue of the fifteen probability distribution families. Every function takes
// the point x (or the probability q) first, then the first and the second parameter; a
// family with one parameter ignores the second. Moments take the two parameters.
//
// The values are those of the statistics window's distribution page: densities,
// distribution, survival and hazard functions, quantiles and moments, with the accuracy
// of the special functions underneath (about 3e-7). "Kurtosis" is what each family
// reports: the kurtosis itself for Normal, Exponential and Weibull, the excess kurtosis
// for the others.
#include <array>
#include <string>
#include <string_view>

#include "engine/stats/maths.h"

namespace orvane::stats {

using PointFunction = Real (*)(Real x, Real p1, Real p2);
using MomentFunction = Real (*)(Real p1, Real p2);

struct DistributionFamily {
  std::string_view name;      // as the distribution list shows it: "Normal", "Gauchy" ...
  int parameterCount;         // 1 or 2
  std::string_view p1Symbol;  // "µ", "λ" ...
  std::string_view p2Symbol;  // "-" for one-parameter families
  Real p1Default;
  Real p2Default;  // -9.99 for one-parameter families
  bool discrete;

  PointFunction density;  // probability mass for the discrete families
  PointFunction distribution;
  PointFunction survival;  // 1 - F(x)
  PointFunction hazard;    // f(x) / S(x); +inf where S(x) = 0
  PointFunction quantile;  // the x with F(x) = q, 0 < q < 1

  MomentFunction mean;
  MomentFunction standardDeviation;
  MomentFunction coefOfVariation;
  MomentFunction skewness;
  MomentFunction kurtosis;

  // Raises EStatisticsInvalidArgument naming the parameter when (p1, p2) lies outside the
  // family's mathematical domain (a positive scale, a probability in ]0;1[, a whole
  // count ...). The catalogue functions themselves do not check their parameters.
  void (*checkParameters)(Real p1, Real p2);
};

inline constexpr int kDistributionCount = 15;

// The fifteen families in the order of the statistics window's list.
const std::array<DistributionFamily, kDistributionCount>& DistributionCatalogue();

// The family of that name, compared without regard to ASCII case; nullptr when none.
const DistributionFamily* FindDistribution(std::string_view name);

// One value of a family by the function's name: pdf, cdf, sf, hazard, quantile (at the
// probability `at`), mean, sd, cv, skewness; any other name is the kurtosis.
Real EvaluateByName(const DistributionFamily& family, std::string_view function, Real p1,
                    Real p2, Real at);

}  // namespace orvane::stats
