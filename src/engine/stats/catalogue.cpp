/*
 * Holds one fixed table of the fifteen distribution families and answers lookups into it: by index
 * through DistributionCatalogue, by case-insensitive name through FindDistribution, and by
 * function name through EvaluateByName, which calls one entry's function pointers. Each entry's
 * pointers are built by a macro from the family's name, so survival and hazard come from the
 * SurvivalOf and HazardOf templates over the family's own density and distribution.
 */
#include <algorithm>
#include <cctype>

#include "engine/stats/distributions.h"

namespace orvane::stats {

namespace {

using namespace detail;

// Pastes the family name onto each suffix, giving the eleven function entries in the order the
// table's aggregate initialisation expects: Normal yields NormalDensity, NormalDistribution,
// SurvivalOf<NormalDistribution> and so on.
#define ORVANE_FAMILY_FUNCTIONS(Family)                                                            \
  Family##Density, Family##Distribution, SurvivalOf<Family##Distribution>,                         \
      HazardOf<Family##Density, Family##Distribution>, Family##Quantile, Family##Mean, Family##SD, \
      Family##CV, Family##Skewness, Family##Kurtosis, Family##Check

// Fills the second default of the one-parameter families; the Distribution page passes that
// default as p2 while the second edit is hidden.
constexpr Real kNoParameter = -9.99L;

// Row order is the family index: it must match the Family enum and kPages in
// distribution_page.cpp. The true flag is set only on the last four rows.
const std::array<DistributionFamily, kDistributionCount> kCatalogue = {{
    {"Normal", 2, "µ", "σ", 0, 1, false, ORVANE_FAMILY_FUNCTIONS(Normal)},
    {"LogNormal", 2, "µ", "σ", 1, 1, false, ORVANE_FAMILY_FUNCTIONS(LogNormal)},
    {"Exponential", 1, "λ", "-", 1, kNoParameter, false, ORVANE_FAMILY_FUNCTIONS(Exponential)},
    {"Gauchy", 2, "µ", "σ", 1, 1, false, ORVANE_FAMILY_FUNCTIONS(Gauchy)},
    {"Gamma", 2, "γ", "β", 1, 1, false, ORVANE_FAMILY_FUNCTIONS(Gamma)},
    {"Beta", 2, "α", "β", 0.5L, 0.5L, false, ORVANE_FAMILY_FUNCTIONS(Beta)},
    {"Student", 1, "ν", "-", 1, kNoParameter, false, ORVANE_FAMILY_FUNCTIONS(Student)},
    {"F-distribution", 2, "ν1", "ν2", 1, 1, false, ORVANE_FAMILY_FUNCTIONS(FDist)},
    {"Chi-Square", 1, "k", "-", 1, kNoParameter, false, ORVANE_FAMILY_FUNCTIONS(ChiSquare)},
    {"Laplace", 2, "µ", "b", 0, 1, false, ORVANE_FAMILY_FUNCTIONS(Laplace)},
    {"Weibull", 2, "λ", "k", 1, 2, false, ORVANE_FAMILY_FUNCTIONS(Weibull)},
    {"Poisson", 1, "λ", "-", 10, kNoParameter, true, ORVANE_FAMILY_FUNCTIONS(Poisson)},
    {"Binomial", 2, "n", "p", 10, 0.5L, true, ORVANE_FAMILY_FUNCTIONS(Binomial)},
    {"Negative binomial", 2, "n", "p", 10, 0.5L, true, ORVANE_FAMILY_FUNCTIONS(NegativeBinomial)},
    {"Geometric", 1, "p", "-", 0.5L, kNoParameter, true, ORVANE_FAMILY_FUNCTIONS(Geometric)},
}};

#undef ORVANE_FAMILY_FUNCTIONS

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first so std::equal never reads past the end of b; bytes go through
  // unsigned char because std::tolower on a negative char, such as a byte of µ, is undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const std::array<DistributionFamily, kDistributionCount>& DistributionCatalogue() {
  return kCatalogue;
}

const DistributionFamily* FindDistribution(std::string_view name) {
  // Linear scan returning the first match, so "chi-square" finds "Chi-Square"; nullptr when
  // nothing matches. The pointer points into the static table and stays valid.
  for (const DistributionFamily& family : kCatalogue) {
    if (SameIgnoringCase(family.name, name)) return &family;
  }
  return nullptr;
}

// The argument at is the point for the four point functions and the probability for "quantile";
// the moment functions ignore it. Any text not listed, as well as "kurtosis", evaluates kurtosis.
Real EvaluateByName(const DistributionFamily& family, std::string_view function, Real p1,
                    Real p2, Real at) {
  if (function == "pdf") return family.density(at, p1, p2);
  if (function == "cdf") return family.distribution(at, p1, p2);
  if (function == "sf") return family.survival(at, p1, p2);
  if (function == "hazard") return family.hazard(at, p1, p2);
  if (function == "quantile") return family.quantile(at, p1, p2);
  if (function == "mean") return family.mean(p1, p2);
  if (function == "sd") return family.standardDeviation(p1, p2);
  if (function == "cv") return family.coefOfVariation(p1, p2);
  if (function == "skewness") return family.skewness(p1, p2);
  return family.kurtosis(p1, p2);
}

}  // namespace orvane::stats
