// Conversions through the registry: the examples users check first, temperatures both
// ways, day counts against calendar dates, binary units, and the registry's own errors.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/convert/conversion_registry.h"

namespace orvane {
namespace {

// Finds the family by a linear scan comparing each family's description with the given name, then
// resolves both unit names inside that family and converts with the registry's own Convert.
double Convert(std::string_view family, std::string_view from, std::string_view to, double v) {
  const ConversionRegistry& r = UnitRegistry();
  for (FamilyId f : r.Families())
    if (r.FamilyDescription(f) == family) return r.Convert(v, *r.FindUnit(f, from), *r.FindUnit(f, to));
  // A family name that matches nothing records a nonfatal failure naming it. The NaN returned then
  // makes the caller's comparison fail as well, whether that is EXPECT_LE, EXPECT_NEAR or
  // EXPECT_EQ.
  ADD_FAILURE() << family;
  return NAN;
}

// One table row: convert value from one unit to another in the named family and expect a result
// within ulps units in the last place of expected.
struct Case {
  const char* family;
  const char* from;
  const char* to;
  double value;
  double expected;
  // Rows whose path rounds twice, such as Miles to Feet or Hours to Seconds, set 2.
  double ulps = 1;  // allowed distance
};

TEST(Conversions, KnownValues) {
  const Case cases[] = {
      {"Distance", "Feet", "Meters", 1, 0.3048},
      {"Distance", "Miles", "Feet", 1, 5280, 2},
      {"Distance", "Inches", "Centimeters", 1, 2.54},
      {"Frequency", "Revol/min", "Herz", 1, 1.0 / 60},
      {"Time", "Years", "Days", 1, 365.25},
      {"Time", "Months", "Days", 1, 30.4375},
      {"Time", "Days", "Hours", 1, 24},
      {"Time", "Hours", "Seconds", 1, 3600, 2},
      {"Binary", "Kilobyte", "Byte", 1, 1024},
      {"Binary", "Petabyte", "Bit", 1, 9007199254740992.0},
      {"Binary", "Gygabyte", "Megabyte", 1, 1024},
      {"Binary", "Byte", "Kilobyte", 512, 0.5},
      {"Mass", "Pounds", "Kilograms", 1, 0.45359237},
      {"Volume", "FluidGallons", "Liters", 1, 3.785411784, 2},
      {"Volume", "UKGallons", "UKPints", 1, 8},
      {"Force", "Centigram force", "Dyne", 1, 9.80665, 2},
      {"Pression", "Atmosphere sd", "Bar", 1, 1.01325},
      {"Pression", "Bar", "Atmosphere sd", 1.01325, 1},
      {"Speed", "Meter/sec", "Kilometer/hour", 10, 36},
      {"Angle", "Radian", "Degree", 3.141592653589793, 180},
  };
  for (const Case& c : cases) {
    const double got = Convert(c.family, c.from, c.to, c.value);
    // The ulp is the gap from expected to the next double above it. For 1024 that gap is 2^-42, so
    // Kilobyte to Byte must land within 2^-42 of 1024.
    const double ulp = std::nextafter(c.expected, INFINITY) - c.expected;
    EXPECT_LE(std::fabs(got - c.expected), c.ulps * ulp)
        << c.value << " " << c.from << " to " << c.to << " gave " << got;
  }
}

TEST(Conversions, TemperaturesBothWays) {
  const Case cases[] = {
      {"Temperature", "Celsius", "Fahrenheit", 100, 212},
      {"Temperature", "Fahrenheit", "Celsius", 212, 100},
      {"Temperature", "Celsius", "Fahrenheit", -40, -40},
      {"Temperature", "Kelvin", "Celsius", 0, -273.15},
      {"Temperature", "Celsius", "Kelvin", -273.15, 0},
      {"Temperature", "Kelvin", "Fahrenheit", 273.15, 32},
      {"Temperature", "Rankine", "Kelvin", 491.67, 273.15, 2},
      {"Temperature", "Kelvin", "Rankine", 0, 0},
      {"Temperature", "Celsius", "Rankine", 100, 671.67, 2},
      {"Temperature", "Reaumur", "Celsius", 80, 100},
      {"Temperature", "Celsius", "Reaumur", 100, 80},
      {"Temperature", "Reaumur", "Fahrenheit", 0, 32},
  };
  for (const Case& c : cases) {
    const double got = Convert(c.family, c.from, c.to, c.value);
    // The tolerance is relative, 1e-12 times the expected value, with a floor of 1e-12. Expected
    // -273.15 allows about 2.7e-10; expected 0 (Kelvin to Rankine) allows 1e-12.
    EXPECT_NEAR(got, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)))
        << c.value << " " << c.from << " to " << c.to;
  }
  // There and back stays where it started, to a few ulp.
  for (const char* unit : {"Kelvin", "Fahrenheit", "Rankine", "Reaumur"})
    for (double v : {-459.67, -40.0, 0.0, 36.6, 1e6}) {
      // Converts v from the unit to Celsius, then from Celsius back to the unit.
      const double back = Convert("Temperature", "Celsius", unit, Convert("Temperature", unit, "Celsius", v));
      // Magnitudes up to 1000 share the absolute bound 4e-13. For 1e6 the bound is 4e-10, a few
      // ulp of 1e6 (one ulp is about 1.16e-10).
      EXPECT_NEAR(back, v, 4e-16 * std::max(1000.0, std::fabs(v))) << unit << " " << v;
    }
}

// Day counts from 30 December 1899 against Python's (date - date).days.
TEST(Conversions, DateTimeAndModifiedJulianDate) {
  // In every row the MJD is the DateTime count plus 15018. The two columns can therefore be
  // checked both ways with exact equality, since whole day counts of this size are exact in a
  // double.
  const struct {
    const char* date;
    double dateTime;
    double mjd;
  } dates[] = {
      {"0001-01-01", -693593, -678575}, {"1858-11-17", -15018, 0},
      {"1899-12-30", 0, 15018},         {"1970-01-01", 25569, 40587},
      {"2000-01-01", 36526, 51544},     {"2026-12-13", 46369, 61387},
      {"9999-12-31", 2958465, 2973483},
  };
  for (const auto& d : dates) {
    EXPECT_EQ(Convert("Time", "DateTime", "ModifiedJulianDate", d.dateTime), d.mjd) << d.date;
    EXPECT_EQ(Convert("Time", "ModifiedJulianDate", "DateTime", d.mjd), d.dateTime) << d.date;
  }
  // A quarter day past the DateTime epoch keeps its fraction through the offset: 0.25 becomes
  // 15018.25.
  EXPECT_EQ(Convert("Time", "DateTime", "ModifiedJulianDate", 0.25), 15018.25);
  // Days and DateTime both carry factor 1 in Time, so going from MJD to Days gives the same
  // 36526.5 as going to DateTime.
  EXPECT_EQ(Convert("Time", "ModifiedJulianDate", "Days", 51544.5), 36526.5);
}

TEST(Conversions, AUnitToItselfGivesTheInput) {
  const ConversionRegistry& r = UnitRegistry();
  for (FamilyId f : r.Families())
    for (UnitId u : r.Units(f))
      for (double v : {1.0, -2.5, 1e-30, 123456.789, 1e30}) {
        const double got = r.Convert(v, u, u);
        // A factor multiplies and divides back (one rounding each); a function unit goes
        // through an offset, which rounds at the scale of the offset.
        const double allowed = r.Factor(u) ? 2 * (std::nextafter(std::fabs(v), INFINITY) - std::fabs(v))
                                           : 1e-12 * std::max(1.0, std::fabs(v));
        // For a factor unit and v = 1, the allowance is 2 × 2^-52, about 4.4e-16. For a function
        // unit and v = 1e30, it is 1e18.
        EXPECT_LE(std::fabs(got - v), allowed) << r.UnitDescription(u) << " " << v;
      }
}

TEST(Conversions, RegistryErrors) {
  // A fresh registry, so the ids below start from the first one and the shared UnitRegistry() is
  // left untouched.
  ConversionRegistry r;
  // Family ids are handed out from 1 in registration order.
  const FamilyId length = r.RegisterFamily("Length");
  const FamilyId mass = r.RegisterFamily("Mass");
  EXPECT_EQ(length, 1);
  EXPECT_EQ(mass, 2);
  // A second family with an existing description throws instead of returning a new id.
  EXPECT_THROW(r.RegisterFamily("Length"), ConversionError);
  const UnitId m = r.RegisterUnit(length, "m", 1);
  const UnitId ft = r.RegisterUnit(length, "ft", 0.3048);
  const UnitId kg = r.RegisterUnit(mass, "m", 1);  // the same text in another family
  EXPECT_THROW(r.RegisterUnit(length, "ft", 1), ConversionError);
  // Units from two different families cannot be converted into each other.
  EXPECT_THROW(r.Convert(1, m, kg), ConversionError);
  // An id that was never registered throws rather than reading past the registry.
  EXPECT_THROW(r.Convert(1, m, 999), ConversionError);
  // Exact equality: the double result must equal the literal 3.048.
  EXPECT_EQ(r.Convert(10, ft, m), 3.048);
  EXPECT_EQ(r.FindUnit(mass, "m"), kg);
  // FindUnit gives an empty result for a text not registered in that family.
  EXPECT_FALSE(r.FindUnit(mass, "ft"));
  r.UnregisterFamily(length);
  EXPECT_EQ(r.Families(), std::vector<FamilyId>{mass});
  EXPECT_THROW(r.Convert(1, ft, ft), ConversionError);
  EXPECT_EQ(r.RegisterFamily("Length"), 3);  // ids are never given twice
}

}  // namespace
}  // namespace orvane
