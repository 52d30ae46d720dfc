// The mode panel marks what is chosen now: the current mode, or in Integer mode its base.
#include <gtest/gtest.h>

#include "support/keys_test.h"

namespace orvane::test {
namespace {

using ModePanelMark = KeysTest;

TEST_F(ModePanelMark, FollowsTheModeAndTheIntegerBase) {
  const struct {
    const char* keys;
    int marked;
  } cases[] = {
      {"", 1},                                  // Scientific
      {"B15 BMode2", 2},                        // Finance
      {"B15 BMode8", 8},                        // Complex
      {"B15 BMode7", 7},                        // Time
      {"B15 BMode3", 1},                        // Integer: Dec
      {"B15 BMode3 B15 BMode2", 2},             // Hex
      {"B15 BMode3 B15 BMode3", 3},             // Bin
      {"B15 BMode3 B15 BMode2 B15 BMode4", 1},  // Float: back in Scientific
  };
  for (const auto& c : cases) {
    FullCalculator k;
    Drive(k, c.keys);
    EXPECT_EQ(k.CurrentModePanelButton(), c.marked) << c.keys;
  }
}

}  // namespace
}  // namespace orvane::test
