// The tracer's searches against python3-mpmath (search_table.inc), and their rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graph/compiled_function.h"
#include "engine/graph/searches.h"

namespace orvane::graph {
namespace {

enum class Kind { Root, Extremum, Intersection, Integral };

struct Reference {
  Kind kind;
  const char* f;
  const char* g;
  double start, end;
  double x, y;
  double tolerance;  // relative to max(1, |expected|)
};

constexpr Reference kReferences[] = {
#include "search_table.inc"
};

std::string DerivativeOf(const std::string& text) {
  const DerivativeText d = Derive(text);
  EXPECT_EQ(d.error, "") << text;
  return d.text;
}

void ExpectNear(double got, double want, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(got - want), tolerance * std::max(1.0, std::fabs(want)))
      << what << ": got " << got << ", mpmath " << want;
}

TEST(Searches, AgreeWithMpmath) {
  for (const Reference& r : kReferences) {
    const std::string what = std::string(r.f) + (r.g[0] ? std::string(" / ") + r.g : "");
    const CompiledFunction f(r.f);
    ASSERT_TRUE(f.Ok()) << what;
    switch (r.kind) {
      case Kind::Root: {
        const SearchResult s = FindRoot(f, CompiledFunction(DerivativeOf(r.f)), r.start);
        ASSERT_TRUE(s.found) << what;
        ExpectNear(s.x, r.x, r.tolerance, what);
        break;
      }
      case Kind::Extremum: {
        const std::string d = DerivativeOf(r.f);
        const SearchResult s =
            FindExtremum(CompiledFunction(d), CompiledFunction(DerivativeOf(d)), r.start);
        ASSERT_TRUE(s.found) << what;
        ExpectNear(s.x, r.x, r.tolerance, what);
        ExpectNear(*f(s.x), r.y, r.tolerance, what);
        break;
      }
      case Kind::Intersection: {
        const CompiledFunction g(r.g);
        const SearchResult s =
            FindIntersection(f, g, CompiledFunction(DerivativeOf(r.f)),
                             CompiledFunction(DerivativeOf(r.g)), r.start);
        ASSERT_TRUE(s.found) << what;
        ExpectNear(s.x, r.x, r.tolerance, what);
        ExpectNear(*f(s.x), r.y, r.tolerance, what);
        break;
      }
      case Kind::Integral: {
        const IntegralResult s = SimpsonIntegral(f, r.start, r.end);
        ASSERT_TRUE(s.ok) << what;
        ExpectNear(s.value, r.x, r.tolerance, what);
        EXPECT_TRUE(IsContinuous(f, r.start, r.end)) << what;
        break;
      }
    }
  }
}

TEST(Searches, FailuresAreFlags) {
  // A constant has no root to look for; its "derivative" is never consulted.
  EXPECT_FALSE(FindRoot(CompiledFunction("5"), CompiledFunction("0"), 1).found);
  // x^2+1 never reaches zero: Newton wanders and the test on |f| fails.
  EXPECT_FALSE(FindRoot(CompiledFunction("x^2+1"), CompiledFunction("2*x"), 0.5).found);
  // f' = 0 at the start: the step is undefined.
  EXPECT_FALSE(FindRoot(CompiledFunction("x^2-1"), CompiledFunction("2*x"), 0).found);
  // Undefined on the way: log of a negative.
  EXPECT_FALSE(FindRoot(CompiledFunction("log(x)"), CompiledFunction("1/x"), -1).found);
  // A root at the old failure value is still a root.
  const SearchResult far =
      FindRoot(CompiledFunction("x+9999.9999"), CompiledFunction("1"), 0);
  ASSERT_TRUE(far.found);
  EXPECT_DOUBLE_EQ(far.x, -9999.9999);
  // x^3 has f' = 0 at 0 without a sign change: no extremum.
  EXPECT_FALSE(FindExtremum(CompiledFunction("3*x^2"), CompiledFunction("6*x"), 3).found);
}

TEST(Searches, IntegralsOverPolesAndHoles) {
  // sqrt is undefined at -1: Simpson fails at its first point.
  EXPECT_FALSE(SimpsonIntegral(CompiledFunction("sqrt(x)"), -1, 1).ok);
  // Simpson's points step over the pole of 1/x on [-1, 2]; the scan lands on 0.
  const CompiledFunction inverse("1/x");
  EXPECT_TRUE(SimpsonIntegral(inverse, -1, 2).ok);
  EXPECT_FALSE(IsContinuous(inverse, -1, 2));
  // Empty interval: zero, continuous where f is defined.
  const IntegralResult empty = SimpsonIntegral(CompiledFunction("x^2"), 2, 2);
  ASSERT_TRUE(empty.ok);
  EXPECT_EQ(empty.value, 0);
  EXPECT_TRUE(IsContinuous(CompiledFunction("x^2"), 2, 2));
  // A huge range is scanned in at most ten thousand steps.
  EXPECT_TRUE(IsContinuous(CompiledFunction("x"), -1e300, 1e300));
}

TEST(Searches, UndefinedPointsAreNeverValues) {
  const CompiledFunction big("10^x");
  EXPECT_FALSE(big(400).has_value());  // overflow
  EXPECT_FALSE(CompiledFunction("1/x")(0).has_value());
  EXPECT_FALSE(CompiledFunction("x+")(0).has_value());  // does not compile
  EXPECT_FALSE(CompiledFunction("x")(INFINITY).has_value());
  EXPECT_TRUE(CompiledFunction("X^2-2").UsesX());
  EXPECT_FALSE(CompiledFunction("5").UsesX());
}

}  // namespace
}  // namespace orvane::graph
