// --dist FAMILY P1 [P2] FUNCTION [AT]: one value of the distribution catalogue, the way a
// statistics package answers it from a shell.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/verbs.h"
#include "engine/stats/statistics.h"

namespace {

using orvane::stats::DistributionCatalogue;
using orvane::stats::DistributionFamily;
using orvane::stats::FindDistribution;
using orvane::stats::Real;

// Decides what the last word means: Point takes a point x, Probability a probability q, Moment
// nothing.
enum class Kind { Point, Probability, Moment };

struct FunctionChoice {
  const char* name;
  Kind kind;
};

// Searched in order by FindFunction; the names are unique, so order does not change the result.
constexpr FunctionChoice kFunctions[] = {{"pdf", Kind::Point},
                                         {"cdf", Kind::Point},
                                         {"sf", Kind::Point},
                                         {"hazard", Kind::Point},
                                         {"quantile", Kind::Probability},
                                         {"mean", Kind::Moment},
                                         {"sd", Kind::Moment},
                                         {"cv", Kind::Moment},
                                         {"skewness", Kind::Moment},
                                         {"kurtosis", Kind::Moment}};

// Prints the problem, then the usage and every catalogue family with one or two parameter symbols;
// it always returns 2, so callers can return its value directly.
int Usage(const std::string& problem) {
  std::cerr << "orvane2-cli --dist: " << problem << "\n"
            << "usage: orvane2-cli --dist FAMILY P1 [P2] FUNCTION [AT]\n"
            << "  FUNCTION: pdf, cdf, sf, hazard (AT is the point x), quantile (AT is the\n"
            << "  probability q), mean, sd, cv, skewness, kurtosis (no AT)\n"
            << "  families and their parameters (quote names with a space):\n";
  for (const DistributionFamily& family : DistributionCatalogue()) {
    std::cerr << "    \"" << family.name << "\" " << family.p1Symbol;
    if (family.parameterCount == 2) std::cerr << " " << family.p2Symbol;
    std::cerr << "\n";
  }
  return 2;
}

std::optional<Real> ParseNumber(const std::string& text) {
  // Needed because strtold on an empty string leaves end at the start, which would pass the end
  // check and read as 0.
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const Real value = std::strtold(text.c_str(), &end);
  // Rejects trailing text, ERANGE from overflow or underflow (e.g. "1e5000" or "1e-5000") and inf
  // or nan.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Exact, case-sensitive match; nullptr when nothing matches.
const FunctionChoice* FindFunction(const std::string& name) {
  for (const FunctionChoice& choice : kFunctions) {
    if (name == choice.name) return &choice;
  }
  return nullptr;
}

}  // namespace

int RunDistVerb(const CliArgs& args) {
  if (args.empty()) return Usage("no family given");
  // A copy, so the family's words can be merged while args keeps the text as typed for the error
  // message.
  CliArgs words = args;
  const DistributionFamily* family = FindDistribution(words[0]);
  // "Negative binomial" typed without quotes arrives as two words.
  if (family == nullptr && words.size() > 1) {
    // On success the two words become one and the list shifts left; e.g. Negative binomial 5 0.5
    // pdf 3 becomes "Negative binomial", 5, 0.5, pdf, 3.
    family = FindDistribution(words[0] + " " + words[1]);
    if (family != nullptr) {
      words[1] = words[0] + " " + words[1];
      words.erase(words.begin());
    }
  }
  if (family == nullptr) return Usage("unknown family \"" + args[0] + "\"");

  // Either 1 or 2, matching the two slots of params.
  const size_t count = static_cast<size_t>(family->parameterCount);
  // At least the family, its parameters and the function word are needed.
  if (words.size() < 2 + count) {
    return Usage(std::string(family->name) + " takes " + std::to_string(count) +
                 (count == 1 ? " parameter" : " parameters") + " before the function");
  }
  // A one-parameter family keeps p2Default in the second slot, and that value is still passed on.
  Real params[2] = {family->p1Default, family->p2Default};
  for (size_t i = 0; i < count; ++i) {
    const auto value = ParseNumber(words[1 + i]);
    // A function name in a parameter slot means too few parameters were given.
    if (!value && FindFunction(words[1 + i]) != nullptr) {
      return Usage(std::string(family->name) + " takes " + std::to_string(count) +
                   " parameters before the function");
    }
    if (!value) return Usage("parameter \"" + words[1 + i] + "\" is not a finite number");
    params[i] = *value;
  }
  const std::string& functionName = words[1 + count];
  const FunctionChoice* function = FindFunction(functionName);
  if (function == nullptr) {
    // A number where the function should be means too many parameters were given.
    return Usage(ParseNumber(functionName)
                     ? std::string(family->name) + " takes " + std::to_string(count) +
                           (count == 1 ? " parameter" : " parameters")
                     : "unknown function \"" + functionName + "\"");
  }
  // E.g. a two-parameter family with quantile expects 2 + 2 + 1 = 5 words.
  const size_t expected = 2 + count + (function->kind == Kind::Moment ? 0 : 1);
  if (words.size() != expected) {
    return Usage(function->kind == Kind::Moment
                     ? std::string(function->name) + " takes no point"
                     : std::string(function->name) + " needs exactly one " +
                           (function->kind == Kind::Point ? "point x" : "probability q"));
  }
  Real at = 0;
  if (function->kind != Kind::Moment) {
    // The count was just checked, so the last word is the point or probability.
    const auto value = ParseNumber(words.back());
    if (!value) return Usage("\"" + words.back() + "\" is not a finite number");
    at = *value;
  }

  try {
    // checkParameters may throw; the catch below also takes any exception from the evaluation.
    family->checkParameters(params[0], params[1]);
    const Real result = EvaluateByName(*family, functionName, params[0], params[1], at);
    // A NaN result is reported as an invalid argument with exit 1, not printed.
    if (std::isnan(result)) {
      std::cerr << family->name << ": " << functionName << ": Invalid argument\n";
      return 1;
    }
    // %.17Lg prints the long double with 17 significant digits.
    std::printf("%.17Lg\n", result);
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << "\n";
    return 1;
  }
}
