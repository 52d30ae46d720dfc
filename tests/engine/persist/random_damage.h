#pragma once
// Random damage to a valid state file, 300 times over: cut short, bytes overwritten, runs
// erased, junk put in. The load never fails badly: it reads the whole file or says where
// it stopped (and keeps the file), the state it leaves is one the calculator can show, and
// it saves and reads back completely.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "persist_test_util.h"

namespace orvane::test {

inline void ExpectRandomDamageNeverFatal(const std::string& good, unsigned seed, size_t maxSamples) {
  ScratchFolder folder;
  std::mt19937 gen(seed);
  for (int i = 0; i < 300; ++i) {
    std::string bad = good;
    std::uniform_int_distribution<size_t> pos(0, bad.size() - 1);
    switch (i % 4) {
      case 0: bad.resize(pos(gen)); break;
      case 1:
        for (int k = 0; k < 4; ++k) bad[pos(gen)] = static_cast<char>(gen());
        break;
      case 2: bad.erase(pos(gen), 1 + gen() % 60); break;
      default: {
        // A letter, a sign or a huge exponent in a number; references beyond Unicode.
        const char* junk[] = {"x", "-", "E99999", "&#x110000;", "&#xD800;", "\xFF"};
        bad.insert(pos(gen), junk[gen() % 6]);
        break;
      }
    }
    Loaded l;
    LoadBytes(folder, bad, l);
    if (!l.result.complete) {
      EXPECT_FALSE(l.result.reason.empty());
      EXPECT_FALSE(l.result.UserMessage().empty());
      ASSERT_FALSE(l.result.damagedCopy.empty()) << l.result.copyError;
      std::filesystem::remove(l.result.damagedCopy);
    }
    EXPECT_GE(l.calc.Mode(), 0);
    EXPECT_LE(l.calc.Mode(), 7);
    EXPECT_NE(l.calc.Mode(), kModeConvert);
    EXPECT_GE(l.calc.Fn(), 0);
    EXPECT_LE(l.calc.Fn(), 2);
    EXPECT_GE(l.calc.State().decimals, 0);
    EXPECT_LE(l.calc.State().decimals, 18);
    EXPECT_LE(l.calc.Statistics().Samples().x.size(), maxSamples);
    ASSERT_TRUE(SaveState(folder / "again.xml", l.calc).ok);
    FullCalculator again;
    EXPECT_TRUE(LoadState(folder / "again.xml", again).complete) << i;
  }
}

}  // namespace orvane::test
