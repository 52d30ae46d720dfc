// The Stat/Eco keys as a user presses them: summary keys over the samples, currency keys
// with rates from the host, personal conversions, the reciprocal and the open events.
// F1..F12 are B11..B34; B25 is Fn; B15 BMode4 enters the mode.
#include <gtest/gtest.h>

#include "engine/convert/personal_conversions.h"

#include <cmath>
#include <vector>

#include "engine/stats/stat_keys.h"
#include "support/drive.h"
#include "support/recording_host.h"

namespace orvane::test {
namespace {

// The recording host logs calls such as ExchangeRate and supplies rates. FullCalculator runs on
// that host, and `seen` collects the messages and events Drive reports.
class StatKeys : public ::testing::Test {
 protected:
  RecordingHost host;
  FullCalculator calc{host};
  Seen seen;

  void Keys(const std::string& line) { Drive(calc, line, &seen); }
  void Samples(std::vector<Real> xs, std::vector<Real> ys) { calc.Statistics().Replace(xs, ys); }
  // Z and T marked, X typed, the mode entered at Fn level `fn`.
  void Start(int fn, const std::string& x = "7") {
    // 9, 8 and 6 are entered so that, once X is typed, Y is 6, Z is 8 and T is 9. The tests
    // compare against these values to detect lift or drop.
    Keys("9 k:Return 8 k:Return 6 k:Return B15 BMode4");
    // Each B25 (Fn) press moves to the next key level.
    for (int i = 0; i < fn; ++i) Keys("B25");
    Keys(x);
    // Cleared so that a test sees only what its own keys produce.
    seen = {};
  }
  // `before` is an earlier tape size, so only the lines added since then are returned.
  std::vector<std::string> NewTape(size_t before) {
    auto all = TapeLines(calc);
    return {all.begin() + static_cast<long>(before), all.end()};
  }
};

struct SummaryCase {
  const char* name;
  std::vector<Real> xs, ys;
  const char* key;
  const char* message;  // nullptr: no message
  // NaN marks that Y must keep its 6. The check uses isnan because NaN never compares equal.
  Real x, y;            // y NAN: Y keeps 6
};

TEST_F(StatKeys, SummaryKeysOverwriteXAndYWithoutLiftOrLastX) {
  const Real kKept = NAN;
  // Worked values for X = 1, 2, 3 and Y = 1, 1, 2: the weighted mean is 9/4, ΣX² is 14, ΣY² is 6
  // and ΣXY is 9. F7 gives 1 for X and √(1/3) for Y, from a divisor of n - 1. That is why one
  // sample is a Data Error for both F6 and F7. Offsets of 1e10 must still give exactly 1.
  const SummaryCase cases[] = {
      {"empty Min", {}, {}, "k:F2", nullptr, 0, 0},
      {"empty Max", {}, {}, "k:F3", nullptr, 0, 0},
      {"empty Nb", {}, {}, "k:F8", nullptr, 0, kKept},
      {"empty sums", {}, {}, "k:F10", nullptr, 0, 0},
      {"empty squares", {}, {}, "k:F11", nullptr, 0, 0},
      {"empty products", {}, {}, "k:F12", nullptr, 0, kKept},
      {"empty mean", {}, {}, "k:F4", "Data Error", 7, kKept},
      {"empty weighted mean", {}, {}, "k:F5", "Data Error", 7, kKept},
      {"empty s", {}, {}, "k:F6", "Data Error", 7, kKept},
      {"empty sigma", {}, {}, "k:F7", "Data Error", 7, kKept},
      {"one mean", {3}, {4}, "k:F4", nullptr, 3, 4},
      {"one weighted mean", {3}, {4}, "k:F5", nullptr, 3, kKept},
      {"one s", {3}, {4}, "k:F6", "Data Error", 7, kKept},
      {"one sigma", {3}, {4}, "k:F7", "Data Error", 7, kKept},
      {"three weighted mean", {1, 2, 3}, {1, 1, 2}, "k:F5", nullptr, 2.25L, kKept},
      {"three sigma", {1, 2, 3}, {1, 1, 2}, "k:F7", nullptr, 1, std::sqrt(1.0L / 3)},
      {"three Nb", {1, 2, 3}, {1, 1, 2}, "k:F8", nullptr, 3, kKept},
      {"three Min", {1, 2, 3}, {1, 1, 2}, "k:F2", nullptr, 1, 1},
      {"three Max", {1, 2, 3}, {1, 1, 2}, "k:F3", nullptr, 3, 2},
      {"three sums", {1, 2, 3}, {1, 1, 2}, "k:F10", nullptr, 6, 4},
      {"three squares", {1, 2, 3}, {1, 1, 2}, "k:F11", nullptr, 14, 6},
      {"three products", {1, 2, 3}, {1, 1, 2}, "k:F12", nullptr, 9, kKept},
      {"empty Y weighted mean", {1, 2}, {0, 0}, "k:F5", "Data Error", 7, kKept},
      {"far from zero sigma", {1e10L + 1, 1e10L + 2, 1e10L + 3}, {1, 1, 1}, "k:F7", nullptr, 1, 0},
  };
  for (const SummaryCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A new calculator per case keeps the state of one case from leaking into the next; the host
    // is shared.
    FullCalculator fresh(host);
    Seen s;
    fresh.Statistics().Replace(tc.xs, tc.ys);
    Drive(fresh, "9 k:Return 8 k:Return 6 k:Return B15 BMode4 B25 B25 7", &s);
    // Captured before the key is pressed, to show the summary key leaves LastX alone.
    const Real lastX = fresh.State().lastX;
    s = {};
    Drive(fresh, tc.key, &s);
    EXPECT_EQ(fresh.X(), tc.x);
    if (std::isnan(tc.y))
      EXPECT_EQ(fresh.Y(), 6);
    else
      EXPECT_NEAR(static_cast<double>(fresh.Y()), static_cast<double>(tc.y), 1e-15);
    EXPECT_EQ(fresh.State().stack[2], 8);  // no lift, no drop
    EXPECT_EQ(fresh.State().stack[3], 9);
    EXPECT_EQ(fresh.State().lastX, lastX);
    if (tc.message)
      EXPECT_EQ(s.messages, std::vector<std::string>{tc.message});
    else
      EXPECT_TRUE(s.messages.empty());
  }
}

TEST_F(StatKeys, PairedKeysWriteTheYLineFirst) {
  Samples({1, 2, 3}, {1, 1, 2});
  Start(2);
  const size_t before = TapeLines(calc).size();
  Keys("k:F4");
  EXPECT_EQ(NewTape(before), (std::vector<std::string>{Operand("1,3333333333333", "Mean Y"),
                                                       Operand("2", "Mean X")}));
  const size_t again = TapeLines(calc).size();
  Keys("k:F8 k:F12");
  EXPECT_EQ(NewTape(again),
            (std::vector<std::string>{Operand("3", "N"), Operand("9", "Sum X*Y")}));
  // ΣXY = 9 is left in X and shown with the comma separator.
  EXPECT_EQ(calc.Display(), "9,000000");
}

TEST_F(StatKeys, CurrencyKeysMultiplyByTheHostsRate) {
  host.rates["USD:EUR"] = 0.92;
  Start(0, "100");
  const size_t before = TapeLines(calc).size();
  Keys("k:F1");
  // 100 × 0.92 = 92. Unlike the summary keys, LastX takes the old X of 100.
  EXPECT_NEAR(static_cast<double>(calc.X()), 92, 1e-12);
  EXPECT_EQ(calc.Y(), 6);
  EXPECT_EQ(calc.State().stack[2], 8);
  EXPECT_EQ(calc.State().lastX, 100);
  EXPECT_EQ(host.calls.back(), "ExchangeRate USD EUR");
  EXPECT_EQ(NewTape(before), (std::vector<std::string>{Operand("100", "$ to €"), Total("92")}));
  // Each press asks again: nothing is cached.
  Keys("k:F1");
  EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(StatKeys, EveryQuickKeyAsksForItsOwnPair) {
  struct Pair {
    const char* keys;
    const char* call;
  };
  const Pair pairs[] = {
      {"k:F1", "USD EUR"}, {"k:F2", "USD GBP"}, {"k:F3", "USD JPY"}, {"k:F5", "EUR USD"},
      {"k:F6", "EUR GBP"}, {"k:F7", "EUR JPY"}, {"k:F9", "GBP USD"}, {"k:F10", "GBP EUR"},
      {"k:F11", "GBP JPY"}, {"B25 k:F1", "JPY USD"}, {"k:F2", "JPY EUR"},
      {"k:F3", "JPY GBP"},
  };
  Start(0);
  for (const Pair& p : pairs) {
    // After "B25 k:F1" the following F2 and F3 still ask for JPY pairs, so the Fn level persists
    // across presses.
    Keys(p.keys);
    EXPECT_EQ(host.calls.back(), std::string("ExchangeRate ") + p.call);
  }
}

TEST_F(StatKeys, AFailedLookupSaysWhyAndKeepsX) {
  Start(0, "100");
  // No rate is set for USD:GBP, so the host has nothing to give.
  Keys("k:F2");
  EXPECT_EQ(calc.X(), 100);
  ASSERT_FALSE(seen.events.empty());
  EXPECT_EQ(seen.events.back(), (Event{EventKind::ErrorBox, "No rate for USD:GBP"}));
  // A rate that is no positive number is no answer either.
  host.rates["USD:GBP"] = -1;
  seen = {};
  Keys("k:F2");
  EXPECT_EQ(calc.X(), 100);
  EXPECT_EQ(seen.events.back().kind, EventKind::ErrorBox);
}

TEST_F(StatKeys, AConversionThatOverflowsKeepsX) {
  host.rates["USD:JPY"] = 1e300;
  // 1e4900 × 1e300 exceeds the long double range.
  EditState(calc, [](CalcState& s) { s.stack[0] = 1e4900L; });
  // There is no Start here, so the mode is entered explicitly.
  Keys("B15 BMode4 k:F3");
  EXPECT_EQ(seen.messages, std::vector<std::string>{"Overflow"});
  EXPECT_EQ(calc.X(), 1e4900L);
}

TEST_F(StatKeys, PersonalConversionsActOnlyOnceSet) {
  host.rates["GBP:USD"] = 1.25;
  Start(0, "4");
  const size_t before = TapeLines(calc).size();
  // With no choices set, no F4 or F8 press at any of these levels writes to the tape or asks the
  // host.
  Keys("k:F4 k:F8 B25 k:F4 k:F8 B25 B25");
  EXPECT_EQ(calc.X(), 4);
  EXPECT_EQ(TapeLines(calc).size(), before);
  EXPECT_TRUE(host.calls.empty());
  // GBP and USD are items 16 and 138 of the editor's lists.
  SetPersonalChoices(calc.Personal(), {-1, -1, 16, -1}, {-1, -1, 138, -1});
  // The captions are reapplied after the choices change.
  calc.SetKeyCaptions();
  Keys("B25 k:F4");
  // 4 GBP at the 1.25 rate is 5, taped under the third conversion's name.
  EXPECT_EQ(calc.X(), 5);
  EXPECT_EQ(NewTape(before), (std::vector<std::string>{Operand("4", "F3"), Total("5")}));
}

TEST_F(StatKeys, LevelOneArithmetic) {
  Start(1, "0");
  // F7 at this level is the reciprocal: 1/0 is refused with X kept, and 1/8 is 0.125.
  Keys("k:F7");
  EXPECT_EQ(seen.messages, std::vector<std::string>{"Division by zero"});
  EXPECT_EQ(calc.X(), 0);
  Keys("8 k:F7");
  EXPECT_EQ(calc.X(), 0.125L);
  Keys("24 k:F5");
  EXPECT_EQ(calc.X(), 2);
  Keys("k:F6");
  EXPECT_EQ(calc.X(), 24);
}

TEST_F(StatKeys, EditAndRegKeysOpenTheirWindows) {
  Start(0);
  Keys("k:F12");
  Keys("B25 k:F12");
  Keys("B25 k:F1 k:F9");
  std::vector<EventKind> kinds;
  for (const Event& e : seen.events) kinds.push_back(e.kind);
  // F12 opens the personal-conversion editor at both of the first two levels. F1 and F9 at the
  // third open the statistics editor and the window.
  EXPECT_EQ(kinds, (std::vector<EventKind>{EventKind::OpenPersonalConversion,
                                            EventKind::OpenPersonalConversion,
                                            EventKind::OpenStatEditor, EventKind::OpenStatistics}));
}

TEST_F(StatKeys, CaptionsAtTheThreeLevels) {
  Start(0);
  EXPECT_EQ(calc.Face(KeyId::B11).caption, "$\u2192\u20AC");
  EXPECT_EQ(calc.Face(KeyId::B12).hint, "Convert  US Dollar to GB Pound");
  EXPECT_EQ(calc.Face(KeyId::B14).caption, "F1");
  EXPECT_EQ(calc.Face(KeyId::B14).hint, "Personal conversion 1");
  EXPECT_EQ(calc.Face(KeyId::B81).caption, "Menu");
  Keys("B25");
  EXPECT_EQ(calc.Face(KeyId::B24).caption, "F4");
  EXPECT_EQ(calc.Face(KeyId::B32).caption, "\u0394%");
  EXPECT_EQ(calc.Face(KeyId::B81).caption, "Graph");
  Keys("B25");
  EXPECT_EQ(calc.Face(KeyId::B31).caption, "Reg");
  EXPECT_EQ(calc.Face(KeyId::B31).hint, "Linear estimation");
  EXPECT_EQ(calc.Face(KeyId::B34).caption, "\u03A3X\u00D7Y");
  // rfind with position 0 can only match at the start, so this checks a prefix.
  EXPECT_EQ(calc.StatusLabel().rfind("Stat  ", 0), 0u);
}

}  // namespace
}  // namespace orvane::test
