// Random events on both pages (the sanitizer builds run it too): wheel deltas of 0 and
// ±1, flicks in no time, plots of 1 × 1 pixel, random parameter and point texts. Nothing
// may hang or crash, and every plot window stays finite with max > min.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/stats/distribution_page.h"
#include "engine/stats/regression_page.h"

namespace orvane::stats {
namespace {

// Draws from a fixed list that mixes valid numbers, exponents beyond range, non-numbers, fragments
// of numbers and the empty text.
std::string RandomText(std::mt19937& rng) {
  static const char* const kTexts[] = {"0", "1", "-1", "0.5", "1e300", "-1e-300", "abc", "",
                                       "1e4000", "3500", "0.999999", "1.5", "-", ".", "2E",
                                       "NaN", "inf", "800", "1e-9", "100000"};
  return kTexts[rng() % std::size(kTexts)];
}

TEST(PagesRandom, RegressionEventsKeepAUsableWindow) {
  // The fixed seed makes any failure repeat with the same sequence of events.
  std::mt19937 rng(13);
  DisplaySettings s;
  s.decimalSep = '.';
  for (int round = 0; round < 40; ++round) {
    StatisticsData data;
    std::vector<Real> xs, ys;
    // The count runs from 0 to 7 points, so empty and single-point data sets occur.
    const int n = static_cast<int>(rng() % 8);
    for (int i = 0; i < n; ++i) {
      // Each value is an integer in [-1000, 1000] divided by 1..50, which gives fractions and
      // repeated values.
      xs.push_back(static_cast<Real>(static_cast<int>(rng() % 2001) - 1000) / (1 + rng() % 50));
      ys.push_back(static_cast<Real>(static_cast<int>(rng() % 2001) - 1000) / (1 + rng() % 50));
    }
    data.Replace(xs, ys);
    RegressionPage page;
    // Methods run from 0 to 2 and terms from 0 to 6, so a term count of zero is among the inputs.
    page.SetMethod(static_cast<FitMethod>(rng() % 3));
    page.SetTerms(static_cast<int>(rng() % 7));
    page.Refresh(data, s);
    ASSERT_TRUE(Usable(page.Window()));
    for (int e = 0; e < 200; ++e) {
      // One size in four is a single pixel. The others come from 0..899 or 0..699, which include
      // zero.
      const int w = rng() % 4 == 0 ? 1 : static_cast<int>(rng() % 900);
      const int h = rng() % 4 == 0 ? 1 : static_cast<int>(rng() % 700);
      const int deltas[] = {0, 1, -1, 120, -120, 240, -360, 100000};
      switch (rng() % 4) {
        case 0:
          page.Wheel(deltas[rng() % std::size(deltas)], rng() % 2 == 0, rng() % 1000, rng() % 800, w,
                     h);
          break;
        case 1:
          page.Drag(static_cast<int>(rng() % 400) - 200, static_cast<int>(rng() % 400) - 200, w, h);
          break;
        case 2:
          page.Flick(static_cast<int>(rng() % 400) - 200, static_cast<int>(rng() % 400) - 200,
                     rng() % 3 == 0 ? 0 : rng() % 300, w, h, nullptr);
          break;
        default:
          page.EstimateX(RandomText(rng), data, s);
          page.EstimateY(RandomText(rng), s);
      }
      const PlotWindow win = page.Window();
      ASSERT_TRUE(Usable(win)) << round << " " << e;
      ASSERT_GT(win.xmax, win.xmin);
      ASSERT_GT(win.ymax, win.ymin);
    }
  }
}

TEST(PagesRandom, DistributionTextsKeepAUsableWindow) {
  std::mt19937 rng(31);
  DisplaySettings s;
  s.decimalSep = '.';
  // A single page receives all 1500 events, so every change builds on the state left by the ones
  // before.
  DistributionPage page(s);
  for (int e = 0; e < 1500; ++e) {
    switch (rng() % 6) {
      case 0: page.SetFamily(static_cast<int>(rng() % kDistributionCount)); break;
      case 1: page.SetFirstParameterText(RandomText(rng)); break;
      case 2: page.SetSecondParameterText(RandomText(rng)); break;
      case 3: page.SetXText(RandomText(rng)); break;
      // Half of the q texts are decimals from 0 to 1 in steps of one thousandth, including both
      // ends.
      case 4: page.SetQText(rng() % 2 ? RandomText(rng) : std::to_string((rng() % 1001) / 1000.0)); break;
      default: page.SetKind(static_cast<CurveKind>(rng() % 4));
    }
    const PlotWindow win = page.Window();
    // A window equal to a default PlotWindow is exempt from the check. Any other window must be
    // usable.
    if (win != PlotWindow{}) {
      ASSERT_TRUE(Usable(win)) << e;
    }
    // The search is case-sensitive, so only a lower-case "nan" in a field's text fails.
    for (const auto& [name, text] : page.Fields()) ASSERT_EQ(text.find("nan"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace orvane::stats
