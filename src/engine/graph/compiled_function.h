#pragma once
// A formula in x compiled once and evaluated per point: a redraw, a search or an integral
// compiles each text it uses one time, never per point.
#include <optional>
#include <string>

#include "engine/formula/quillon.h"

namespace orvane::graph {

class CompiledFunction {
 public:
  CompiledFunction() = default;
  // Compiles `text` with the variable "x" (upper or lower case); Ok() tells whether it did.
  explicit CompiledFunction(const std::string& text);

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  // Whether the compiled formula reads x at all: "5" does not, "X^2-2" does.
  bool UsesX() const { return ok_ && usesX_; }
  // f(x), or nothing when the point is undefined (an evaluation error or a result that is
  // not finite), or when the formula did not compile.
  std::optional<double> operator()(double x) const;

 private:
  mutable orvane::TQuillonN fn_;
  bool ok_ = false;
  bool usesX_ = false;
  std::string error_;
};

// The derivative text of a formula in x, or the engine's message when it cannot be formed.
struct DerivativeText {
  std::string text;
  std::string error;  // empty on success
};
DerivativeText Derive(const std::string& text);

}  // namespace orvane::graph
