// The statistics samples in the state file: written and read back exactly, and a damaged
// or boastful Count that stops the load without a half-read list or a blind allocation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/persist/state_file.h"
#include "legacy_document.h"
#include "persist_test_util.h"

namespace orvane {
namespace {

using test::ScratchFolder;

// Replaces the whole Statistics element of the legacy document, from its opening tag through the
// end of its closing tag, with `section`; an empty `section` removes the element. The legacy
// document must contain both tags.
std::string WithStatistics(const std::string& section) {
  std::string doc = test::LegacyDocument();
  const size_t from = doc.find("<Statistics>");
  const size_t to = doc.find("</Statistics>") + std::string("</Statistics>").size();
  return doc.replace(from, to - from, section);
}

TEST(StatisticsSection, SamplesSurviveASaveExactly) {
  ScratchFolder folder;
  FullCalculator before;
  const std::vector<Real> xs{1e10L + 1, -0.1L, 2000}, ys{0, 1.0L / 3, 7};
  before.Statistics().Replace(xs, ys);
  ASSERT_TRUE(SaveState(folder / "Orvane2.xml", before).ok);
  const std::string bytes = test::ReadBytes(folder / "Orvane2.xml");
  EXPECT_NE(bytes.find("<Count>3</Count>"), std::string::npos);
  EXPECT_NE(bytes.find("<Data0X>10000000001</Data0X>"), std::string::npos);
  FullCalculator after;
  ASSERT_TRUE(LoadState(folder / "Orvane2.xml", after).complete);
  EXPECT_EQ(after.Statistics().Samples().x, xs);
  EXPECT_EQ(after.Statistics().Samples().y, ys);
  EXPECT_EQ(after.Statistics().Accumulator(), before.Statistics().Accumulator());
  // After the load the residuals are zeros, one for each of the three samples.
  EXPECT_EQ(after.Statistics().Samples().residuals, std::vector<Real>(3, 0));
}

TEST(StatisticsSection, NoSamplesWriteNoDataAndReadBackEmpty) {
  ScratchFolder folder;
  FullCalculator empty;
  ASSERT_TRUE(SaveState(folder / "Orvane2.xml", empty).ok);
  const std::string bytes = test::ReadBytes(folder / "Orvane2.xml");
  EXPECT_NE(bytes.find("<Count>0</Count>"), std::string::npos);
  // With a count of zero, no Data element is written at all.
  EXPECT_EQ(bytes.find("<Data0X>"), std::string::npos);
  FullCalculator after;
  ASSERT_TRUE(LoadState(folder / "Orvane2.xml", after).complete);
  EXPECT_EQ(after.Statistics().Count(), 0);
}

struct DamageCase {
  const char* name;
  const char* section;
  // The element path that LoadResult names as the place where reading stopped.
  const char* stoppedAt;
  int kept;  // the samples before the damage
};

TEST(StatisticsSection, DamageStopsTheLoadKeepingTheSamplesBeforeIt) {
  // Each case loads the legacy document with its Statistics section replaced by `section`; the
  // samples read before the damage stay, as `kept` gives.
  const DamageCase cases[] = {
      {"letters", "<Statistics><Count>two</Count></Statistics>", "Statistics/Count", 0},
      {"negative", "<Statistics><Count>-1</Count></Statistics>", "Statistics/Count", 0},
      {"missing", "<Statistics></Statistics>", "Statistics/Count", 0},
      // A count far beyond the data: the load fails at the first missing sample, and
      // nothing was sized to the count.
      {"boastful", "<Statistics><Count>9000000000000000000</Count><Data0X>1</Data0X>"
                   "<Data0Y>2</Data0Y></Statistics>", "Statistics/Data1X", 1},
      {"short", "<Statistics><Count>2</Count><Data0X>1</Data0X><Data0Y>2</Data0Y>"
                "<Data1X>3</Data1X></Statistics>", "Statistics/Data1Y", 1},
      {"not a number", "<Statistics><Count>1</Count><Data0X>NAN</Data0X><Data0Y>2</Data0Y>"
                       "</Statistics>", "Statistics/Data0X", 0},
  };
  for (const DamageCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    ScratchFolder folder;
    test::WriteBytes(folder / "Orvane2.xml", WithStatistics(tc.section));
    FullCalculator calc;
    const LoadResult r = LoadState(folder / "Orvane2.xml", calc);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.stoppedAt, tc.stoppedAt);
    // In the "short" case Data1X was read but Data1Y was not, and x still holds one value: a
    // sample is added only as a whole x and y pair.
    EXPECT_EQ(calc.Statistics().Count(), tc.kept);
    EXPECT_EQ(calc.Statistics().Samples().x.size(), static_cast<size_t>(tc.kept));
    EXPECT_EQ(calc.State().stack[0], 1E20L);  // the memory before it stays
  }
}

TEST(StatisticsSection, AFileWithoutTheSectionLoadsWhole) {
  ScratchFolder folder;
  // An empty replacement removes the section, and the load accepts that as having no samples.
  test::WriteBytes(folder / "Orvane2.xml", WithStatistics(""));
  FullCalculator calc;
  EXPECT_TRUE(LoadState(folder / "Orvane2.xml", calc).complete);
  EXPECT_EQ(calc.Statistics().Count(), 0);
}

TEST(StatisticsSection, TheFirstFormOfTheFileGivesItsSample) {
  ScratchFolder folder;
  // The unchanged legacy document holds one sample, with x equal to 1 and a y sum of 2.
  test::WriteBytes(folder / "Orvane2.xml", test::LegacyDocument());
  FullCalculator calc;
  ASSERT_TRUE(LoadState(folder / "Orvane2.xml", calc).complete);
  EXPECT_EQ(calc.Statistics().Samples().x, std::vector<Real>{1});
  EXPECT_EQ(calc.Statistics().Accumulator().SumY, 2);
}

}  // namespace
}  // namespace orvane
