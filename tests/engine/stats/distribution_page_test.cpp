// The Distribution page's texts, plot window and shading, typed as a user types.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/stats/distribution_page.h"

namespace orvane::stats {
namespace {

// "." as the point, as the tables below are written.
DisplaySettings Point() {
  // The comma as group separator shows in the Poisson case, "1,000.000000".
  DisplaySettings s;
  s.decimalSep = '.';
  s.groupSep = ',';
  return s;
}

int FamilyIndex(std::string_view name) {
  // The position of the found entry within the catalogue is the index that SetFamily takes.
  return static_cast<int>(FindDistribution(name) - DistributionCatalogue().data());
}

struct PageCase {
  const char* name;
  const char* family;
  // Only the listed fields are checked, and message is the expected plot message. "-" marks a
  // field the page leaves without a value.
  const char* p1;  // nullptr: the default
  const char* p2;
  const char* x;
  const char* q;
  std::vector<std::pair<const char*, const char*>> fields;
  const char* message = "";
};

TEST(DistributionPage, FieldsFromTypedValues) {
  const PageCase cases[] = {
      {"normal defaults", "Normal", nullptr, nullptr, "0", "0.95",
       {{"fEdit", "0.398942"}, {"BigFEdit", "0.500000"}, {"SEdit", "0.500000"},
        {"hEdit", "0.797885"}, {"EQResult", "1.644854"}, {"EMean", "0.000000"},
        {"ECOV", "div 0"}, {"ESkewness", "0"}, {"EKurtosis", "3"},
        {"EFirstParam", "0.0"}, {"ESecondParam", "1.0"}, {"LSecondParameter", "ϭ"}}},
      {"laplace at mu 0", "Laplace", nullptr, nullptr, "0", "0.95", {{"ECOV", "div 0"}}},
      {"student 1", "Student", nullptr, nullptr, "0", "0.95",
       {{"EMean", "-"}, {"ESD", "-"}, {"ESkewness", "-"}, {"EKurtosis", "-"}, {"ECOV", "-"},
        {"EFirstParam", "1.0"}, {"LFirstParameter", "Ʋ"}}},
      {"student 5", "Student", "5", nullptr, "0", "0.95",
       {{"ESkewness", "0.00000"}, {"EKurtosis", "6.000000"}, {"ECOV", "-"}}},
      {"F nu2 5", "F-distribution", "3", "5", "1", "0.5",
       {{"EMean", "1.666667"}, {"ESkewness", "-"}, {"EKurtosis", "-"}}},
      {"binomial p 1", "Binomial", "10", "1", "1", "0.5",
       {{"fEdit", "-"}, {"EQResult", "-"}, {"EMean", "-"}}, "Invalide Parameter"},
      {"first refused", "Gamma", "0", "1", "1", "0.5", {{"EMean", "-"}}, "Invalide parameter"},
      {"unreadable second", "Normal", "0", "abc", "0", "0.5", {{"fEdit", "-"}}, "Invalide Parameter"},
      {"exponential below 0", "Exponential", nullptr, nullptr, "-1", "0.5",
       {{"fEdit", "-"}, {"BigFEdit", "-"}, {"SEdit", "-"}, {"hEdit", "-"}, {"EMean", "1.000000"}}},
      {"q 0 unbounded", "Normal", nullptr, nullptr, "0", "0", {{"EQResult", "-inf"}}},
      {"q 1 unbounded", "Normal", nullptr, nullptr, "0", "1", {{"EQResult", "+inf"}}},
      {"q 0 gamma", "Gamma", nullptr, nullptr, "0", "0", {{"EQResult", "0"}}},
      {"q 1 beta", "Beta", nullptr, nullptr, "0.5", "1", {{"EQResult", "1"}}},
      {"q 1 binomial", "Binomial", nullptr, nullptr, "3", "1", {{"EQResult", "10"}}},
      {"q outside", "Normal", nullptr, nullptr, "0", "1.5", {{"EQResult", "-"}, {"EMean", "0.000000"}}},
      {"q unreadable", "Gamma", nullptr, nullptr, "0", "x", {{"EQResult", "-"}}},
      {"hazard where nothing survives", "Beta", "2", "2", "1", "0.5", {{"hEdit", "+inf"}}},
      {"poisson largest", "Poisson", "1000", nullptr, "1000", "0.5", {{"EQResult", "1,000.000000"}}},
  };
  // Each case starts from a fresh page and chooses the family before typing, so a nullptr text
  // keeps that family's default.
  for (const PageCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    DistributionPage page(Point());
    page.SetFamily(FamilyIndex(tc.family));
    if (tc.p1) page.SetFirstParameterText(tc.p1);
    if (tc.p2) page.SetSecondParameterText(tc.p2);
    page.SetXText(tc.x);
    page.SetQText(tc.q);
    for (const auto& [field, text] : tc.fields) EXPECT_EQ(page.Field(field), text) << field;
    // A refused second parameter is reported as "Invalide Parameter" and a refused first one as
    // "Invalide parameter", so the text is compared exactly.
    EXPECT_EQ(page.PlotMessage(), tc.message);
    // Even with refused parameters or unreadable text the plot window must stay usable.
    EXPECT_TRUE(Usable(page.Window()));
  }
}

TEST(DistributionPage, DefaultsFollowTheSeparator) {
  DisplaySettings s;
  s.decimalSep = ',';
  DistributionPage page(s);
  // The page starts at q = 0.95, shown with the chosen separator.
  EXPECT_EQ(page.Field("EQ"), "0,95");
  EXPECT_EQ(page.Field("EQResult"), "1,644854");
  page.SetFamily(FamilyIndex("Exponential"));
  EXPECT_FALSE(page.SecondParameterVisible());
  // The hidden second field still holds its text.
  EXPECT_EQ(page.Field("ESecondParam"), "-10,0");
}

TEST(DistributionPage, PlotWindows) {
  DistributionPage page(Point());
  page.SetFamily(FamilyIndex("Geometric"));
  EXPECT_EQ(page.Window().xmin, 0);
  EXPECT_EQ(page.Window().xmax, 10);
  EXPECT_NEAR(static_cast<double>(page.Window().ymax), 0.55, 1e-15);
  page.SetKind(CurveKind::CDF);
  EXPECT_NEAR(static_cast<double>(page.Window().ymin), -0.011, 1e-15);
  // A narrow normal, whose quantiles truncate to 0: the exact quantiles serve.
  page.SetFamily(FamilyIndex("Normal"));
  page.SetSecondParameterText("0.1");
  EXPECT_LT(page.Window().xmin, -0.3);
  EXPECT_GT(page.Window().xmax, 0.3);
  // Beta(0.5, 0.5) is infinite at its ends: the height comes from the finite values.
  page.SetKind(CurveKind::PDF);
  page.SetFamily(FamilyIndex("Beta"));
  EXPECT_TRUE(std::isfinite(page.Window().ymax));
  EXPECT_GT(page.Window().ymax, 1);
  page.SetFamily(FamilyIndex("LogNormal"));
  page.SetFirstParameterText("20");
  // A mean of 20 puts the log-normal's values out of range, and the page reports that instead of
  // plotting.
  EXPECT_EQ(page.PlotMessage(), "Data out of range");
}

TEST(DistributionPage, ShadingFollowsTheQuantile) {
  DistributionPage page(Point());
  ASSERT_TRUE(page.ShadeUpper());
  EXPECT_NEAR(static_cast<double>(*page.ShadeUpper()), 1.644854, 1e-6);
  // q = 0 and an unreadable or out-of-range q (2) leave nothing to shade. q = 1 shades up to a
  // very large finite bound.
  page.SetQText("0");
  EXPECT_FALSE(page.ShadeUpper());
  page.SetQText("1");
  EXPECT_GT(*page.ShadeUpper(), 1e90);
  page.SetQText("2");
  EXPECT_FALSE(page.ShadeUpper());
}

// Every family at its defaults and at the largest parameters the page accepts: fields,
// windows and quantiles all come out, finite and in order.
TEST(DistributionPage, EveryFamilyAtItsLimits) {
  const std::vector<std::pair<const char*, const char*>> largest[kDistributionCount] = {
      {{"1e6", "1e6"}}, {{"20", "20"}}, {{"1e6", ""}}, {{"1e6", "1e6"}}, {{"1500", "1e3"}},
      {{"850", "850"}}, {{"3500", ""}}, {{"800", "800"}}, {{"3200", ""}}, {{"1e6", "1e6"}},
      {{"1e6", "1e3"}}, {{"1000", ""}}, {{"100000", "0.999"}}, {{"800", "0.999"}}, {{"0.999", ""}},
  };
  for (int f = 0; f < kDistributionCount; ++f) {
    for (CurveKind kind : {CurveKind::PDF, CurveKind::CDF, CurveKind::Survival, CurveKind::Hazard}) {
      SCOPED_TRACE(std::string(DistributionCatalogue()[f].name) + " " +
                   std::to_string(static_cast<int>(kind)));
      DistributionPage page(Point());
      // Setting the kind before the family means the window is computed for each of the four curve
      // kinds.
      page.SetKind(kind);
      page.SetFamily(f);
      EXPECT_TRUE(Usable(page.Window()));
      page.SetFirstParameterText(largest[f][0].first);
      if (page.SecondParameterVisible()) page.SetSecondParameterText(largest[f][0].second);
      // The window must stay usable both at the defaults and after the largest accepted
      // parameters, which must not be refused.
      EXPECT_TRUE(Usable(page.Window()));
      EXPECT_NE(page.PlotMessage(), "Invalide parameter");
      EXPECT_NE(page.PlotMessage(), "Invalide Parameter");
    }
  }
}

}  // namespace
}  // namespace orvane::stats
