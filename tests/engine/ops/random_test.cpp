// Bounded randomized checks with fixed seeds: base texts read back to the same integer,
// and random key sequences in the three modes never crash, and a failing key never
// changes the stack.
#include <random>

#include "engine/core/format.h"
#include "ops_test_util.h"

namespace orvane::test {
namespace {

TEST(RandomOps, BaseTextsReadBack) {
  std::mt19937_64 rng(20261212);
  for (int i = 0; i < 4000; ++i) {
    // Whole numbers of every size up to 2^64, both signs.
    const int bits = static_cast<int>(rng() % 65);
    std::uint64_t u = bits == 0 ? 0 : rng() >> (64 - bits);
    Real v = static_cast<Real>(u);
    if (rng() & 1) v = -v;
    for (int base : {2, 10, 16}) {
      const std::string text = FormatBase(base, v, ',');
      ASSERT_EQ(ParseBase(text, base, ','), v) << base << " " << text;
      if (base == 2 && v != 0) {
        const size_t digits = text.size() - (v < 0 ? 1 : 0);
        EXPECT_EQ(digits % 8, 0u) << text;
      }
    }
  }
  // The largest values the display takes, and the first it refuses.
  EXPECT_EQ(FormatBase(10, 1E20L, ','), "100000000000000000000");
  EXPECT_EQ(FormatBase(16, 18446744073709551615.0L, ','), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(FormatBase(10, std::nextafter(1E20L, 2E20L), ','), "Overflow");
}

// Keys a user may press in a mode, function keys at all levels included.
const char* const kTokens[] = {
    "1",    "2",           "5",     "9",     ".",    "k:Space", "X",    "k:Return",
    "k:F1", "k:F2",        "k:F3",  "k:F4",  "k:F5", "k:F6",    "k:F7", "k:F8",
    "k:F9", "k:F10",       "k:F11", "k:F12", "B25",  "+",       "-",    "*",
    "/",    "k:Backspace", "B82",   "B31",   "B23",  "L",       "B65",  "B75"};

TEST(RandomOps, KeySequencesInEachMode) {
  std::mt19937 rng(4242);
  const char* modes[] = {
      "",           "B15 BMode3", "B15 BMode3 B15 BMode2", "B15 BMode3 B15 BMode3",
      "B15 BMode8", "BDeg",       "B15 BMode8 BGrad"};
  for (const char* mode : modes) {
    FullCalculator calc;
    Drive(calc, mode);
    for (int i = 0; i < 3000; ++i) {
      const std::string token = kTokens[rng() % std::size(kTokens)];
      const auto stack = calc.State().stack;
      const auto complexStack = calc.State().complexStack;
      Drive(calc, token);
      for (const Event& e : calc.TakeEvents()) {
        if (e.kind == EventKind::ErrorBox ||
            (e.kind == EventKind::Message && e.text != "Overflow")) {
          // A fault the key showed or left to the window: the stack is as it was.
          EXPECT_EQ(calc.State().stack, stack) << mode << " " << token << " " << e.text;
          if (calc.State().mode == kModeComplex) {
            for (int l = 0; l < 4; ++l) {
              const Complex a = calc.State().complexStack[l], b = complexStack[l];
              const bool same = a == b || (std::isnan(a.real()) && std::isnan(b.real()));
              EXPECT_TRUE(same) << mode << " " << token;
            }
          }
        }
      }
      if (rng() % 50 == 0) Drive(calc, "k:Escape");
    }
  }
}

}  // namespace
}  // namespace orvane::test
