// Every frame clears the floating-point flags before its computation: a flag left up by
// whatever ran before (a plotted formula, a program) never changes the fault a key shows.
#include <cfenv>

#include "ops_test_util.h"

namespace orvane::test {
namespace {

struct StaleFlagCase {
  const char* keys;  // the flags go up just before the last key
  const char* message;
};

TEST(StaleFlags, NeverChangeTheFaultAKeyShows) {
  const StaleFlagCase cases[] = {
      {"1X4900 k:Return 1X4000 *", "Overflow"},                   // arithmetic
      {"BMode8 1X300 k:Return 1X300 *", "Overflow"},              // complex arithmetic
      {"1X3000 k:F1", "Overflow"},                                // a Scientific key
      {"BMode8 1X200 k:F1", "Overflow"},                          // a Complex key
      {"BMode2 B25 B25 1X4900 k:Return 1X4000 B33", "Overflow"},  // Finance's %
  };
  for (const auto& c : cases) {
    const std::string keys = c.keys;
    const std::size_t last = keys.rfind(' ');
    FullCalculator calc;
    Drive(calc, keys.substr(0, last));
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    Seen seen;
    Drive(calc, keys.substr(last + 1), &seen);
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_EQ(seen.messages[0], c.message);
    EXPECT_EQ(calc.Display(), c.message);
  }
}

}  // namespace
}  // namespace orvane::test
