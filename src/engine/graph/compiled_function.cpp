/*
 * Compiles a formula text in x once and evaluates it per point, turning engine exceptions and
 * non-finite values into an empty optional. Derive returns either a derivative text or the
 * engine's message.
 */
#include "engine/graph/compiled_function.h"

#include <cmath>
#include <exception>
#include <span>

namespace orvane::graph {

CompiledFunction::CompiledFunction(const std::string& text) {
  try {
    fn_.CompileVarList(text, "x");
    ok_ = true;
    // This line is reached only after a successful compile. When compilation throws, usesX_ stays
    // false and ok_ stays false.
    usesX_ = fn_.Used(0);
  } catch (const std::exception& e) {
    error_ = e.what();
  }
}

std::optional<double> CompiledFunction::operator()(double x) const {
  if (!ok_ || !std::isfinite(x)) return std::nullopt;
  try {
    const double y = fn_.Execute(std::span<const double>(&x, 1));
    if (!std::isfinite(y)) return std::nullopt;
    return y;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

DerivativeText Derive(const std::string& text) {
  try {
    orvane::TQuillonN fn;
    return {fn.Derivative(text, "x", "x"), {}};
  } catch (const std::exception& e) {
    return {{}, e.what()};
  }
}

}  // namespace orvane::graph
