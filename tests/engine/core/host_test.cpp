// The host a calculator is given is the one it asks, and no other calculator's.
#include <gtest/gtest.h>

#include "support/drive.h"
#include "support/recording_host.h"

namespace orvane::test {
namespace {

using namespace std::chrono_literals;

TEST(Host, EachCalculatorAsksItsOwnHost) {
  RecordingHost first, second;
  second.rates["USD:EUR"] = 0.92;
  FullCalculator a(first), b(second);
  Drive(a, "1 k:Return 2 +");
  Drive(b, "5 k:Return");
  EXPECT_EQ(&a.GetHost(), &first);
  EXPECT_EQ(&b.GetHost(), &second);
  EXPECT_FALSE(a.GetHost().ExchangeRate("USD", "EUR").ok);
  const RateAnswer rate = b.GetHost().ExchangeRate("USD", "EUR");
  EXPECT_TRUE(rate.ok);
  EXPECT_EQ(rate.rate, 0.92);
  EXPECT_EQ(first.calls, std::vector<std::string>{"ExchangeRate USD EUR"});
  EXPECT_EQ(second.calls, std::vector<std::string>{"ExchangeRate USD EUR"});
  EXPECT_EQ(a.X(), 3);
  EXPECT_EQ(b.X(), 5);
}

TEST(Host, OfflineHostAnswersWithoutTheOutsideWorld) {
  FullCalculator calc;
  Host& host = calc.GetHost();
  const RateAnswer rate = host.ExchangeRate("USD", "EUR");
  EXPECT_FALSE(rate.ok);
  EXPECT_FALSE(rate.error.empty());
  EXPECT_EQ(host.ReadLine("Value?"), "");
  EXPECT_FALSE(host.AskYesNo("Sure?"));
  EXPECT_FALSE(host.OpenWithDesktop("https://example.org"));
  const TimerId t = host.StartTimer(10ms, [] {});
  EXPECT_NE(t, 0);
  host.StopTimer(t);
  host.StopTimer(12345);  // unknown: ignored
  const SteadyTime before = std::chrono::steady_clock::now();
  EXPECT_GE(host.SteadyNow(), before);
}

// The clock and timer services as a mode will use them: a tick every 100 ms moves with
// the clock, stopping it from inside its own tick ends it.
TEST(Host, TimersFollowTheClock) {
  RecordingHost host;
  FullCalculator calc(host);
  Host& h = calc.GetHost();
  const SteadyTime start = h.SteadyNow();
  std::vector<long long> ticks;
  TimerId id = 0;
  id = h.StartTimer(100ms, [&] {
    ticks.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(h.SteadyNow() - start).count());
    if (ticks.size() == 3) h.StopTimer(id);
  });
  host.Advance(250ms);
  EXPECT_EQ(ticks, (std::vector<long long>{100, 200}));
  host.Advance(1s);
  EXPECT_EQ(ticks, (std::vector<long long>{100, 200, 300}));
  EXPECT_EQ(host.RunningTimers(), 0);
  EXPECT_EQ(h.SteadyNow() - start, 1250ms);
}

}  // namespace
}  // namespace orvane::test
