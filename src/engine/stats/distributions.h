/*
 * Declares the same nine functions for each of fifteen families through one macro: density,
 * distribution, quantile, mean, standard deviation, coefficient of variation, skewness, kurtosis
 * and a parameter check. Every function takes two Real parameters, so that all families share one
 * signature. The families with a single parameter ignore the second one.
 */
#pragma once
// The functions of each family, gathered into the catalogue by catalogue.cpp.
#include "engine/stats/distribution_support.h"

namespace orvane::stats::detail {

// Family##Name pastes the family name onto each suffix, so Normal yields NormalDensity,
// NormalDistribution and so on. The macro is undefined after the list so that files including this
// header never see it.
#define ORVANE_DISTRIBUTION_FAMILY(Family)             \
  Real Family##Density(Real x, Real p1, Real p2);      \
  Real Family##Distribution(Real x, Real p1, Real p2); \
  Real Family##Quantile(Real q, Real p1, Real p2);     \
  Real Family##Mean(Real p1, Real p2);                 \
  Real Family##SD(Real p1, Real p2);                   \
  Real Family##CV(Real p1, Real p2);                   \
  Real Family##Skewness(Real p1, Real p2);             \
  Real Family##Kurtosis(Real p1, Real p2);             \
  void Family##Check(Real p1, Real p2);

// Each line declares one family's nine functions, which the distribution .cpp files define under
// exactly these names.
ORVANE_DISTRIBUTION_FAMILY(Normal)
ORVANE_DISTRIBUTION_FAMILY(LogNormal)
ORVANE_DISTRIBUTION_FAMILY(Exponential)
ORVANE_DISTRIBUTION_FAMILY(Gauchy)
ORVANE_DISTRIBUTION_FAMILY(Gamma)
ORVANE_DISTRIBUTION_FAMILY(Beta)
ORVANE_DISTRIBUTION_FAMILY(Student)
ORVANE_DISTRIBUTION_FAMILY(FDist)
ORVANE_DISTRIBUTION_FAMILY(ChiSquare)
ORVANE_DISTRIBUTION_FAMILY(Laplace)
ORVANE_DISTRIBUTION_FAMILY(Weibull)
ORVANE_DISTRIBUTION_FAMILY(Poisson)
ORVANE_DISTRIBUTION_FAMILY(Binomial)
ORVANE_DISTRIBUTION_FAMILY(NegativeBinomial)
ORVANE_DISTRIBUTION_FAMILY(Geometric)

#undef ORVANE_DISTRIBUTION_FAMILY

}  // namespace orvane::stats::detail
