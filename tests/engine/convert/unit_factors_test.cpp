// Every unit of the sixteen families against its definition (SI, NIST SP 811, Handbook
// 44: the international foot and pound, the 231 in³ gallon, standard gravity ...). A unit
// that is exact by definition must be within 4 ulp of it; a unit whose factor was always
// a rounded decimal within the precision of that decimal.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/convert/conversion_registry.h"

namespace orvane {
namespace {

using LD = long double;
// π in long double, so 180/kPi and 648000/kPi are rounded once at the wider precision before any
// comparison with a double factor.
constexpr LD kPi = std::numbers::pi_v<LD>;
// Lengths and mass defined exactly, in meters and kilograms.
constexpr LD kFoot = 0.3048L, kInch = 0.0254L, kMile = 1609.344L, kPound = 0.45359237L;
// kG in m/s², the light-second and the astronomical unit in kilometers, which is the Astronomical
// family's common unit.
constexpr LD kG = 9.80665L, kLightSecondKm = 299792.458L, kAuKm = 149597870.7L;
constexpr LD kGallon = 231 * kInch * kInch * kInch, kUkGallon = 0.00454609L;
// The dry gallon of 268.8025 cubic inches, in cubic meters.
constexpr LD kDryGallon = 268.8025L * kInch * kInch * kInch;
// kAcre = 43560 × 0.09290304 = 4046.8564224 m². kPoundForce = 0.45359237 × 9.80665 N.
constexpr LD kAcre = 43560 * kFoot * kFoot, kPoundForce = kPound * kG;
constexpr LD kMmHg = 133.322387415L;  // conventional millimetre of mercury
constexpr LD kExact = 0;  // within 4 ulp

// One unit's definition. family and unit must match the registry's descriptions exactly, since
// they are looked up by string comparison.
struct Definition {
  const char* family;
  const char* unit;
  // The common unit is the one whose value is 1. Examples are the day in Time, the kilometer per
  // hour in Speed and the degree in Angle.
  LD value;      // in the family's common unit
  // For example, Parsec at 5E-8 lets the factor stray by up to 5e-8 × about 3.0857e13 km, roughly
  // 1.5e6 km.
  LD tolerance;  // relative; kExact for a unit exact by definition
};

// clang-format off
const Definition kDefinitions[] = {
    {"Acceleration", "centigal", 1E-4L, kExact}, {"Acceleration", "Centimeter/sec²", 0.01L, kExact},
    {"Acceleration", "decigal", 1E-3L, kExact}, {"Acceleration", "Decimeter/sec²", 0.1L, kExact},
    {"Acceleration", "Dekameter/sec²", 10, kExact}, {"Acceleration", "Foot/sec²", kFoot, kExact},
    {"Acceleration", "G unit", kG, kExact}, {"Acceleration", "Gal", 0.01L, kExact},
    {"Acceleration", "Hectometer/sec²", 100, kExact}, {"Acceleration", "Inch/sec²", kInch, kExact},
    {"Acceleration", "Kilometer/hour/sec", 1000 / 3600.0L, 2E-11L}, {"Acceleration", "Meter/sec²", 1, kExact},
    {"Acceleration", "Kilometer/sec²", 1000, kExact}, {"Acceleration", "Mile/hour/sec", kMile / 3600, kExact},
    {"Acceleration", "Mile/sec²", kMile, kExact}, {"Acceleration", "Miligal", 1E-5L, kExact},
    {"Acceleration", "Milimeter/sec²", 1E-3L, kExact},

    {"Angle", "Radian", 180 / kPi, kExact}, {"Angle", "Cent sec of arc", 0.9L / 10000, kExact},
    {"Angle", "Sec of arc", 1 / 3600.0L, 1E-14L}, {"Angle", "Cent min of arc", 0.9L / 100, kExact},
    {"Angle", "Min of arc", 1 / 60.0L, kExact}, {"Angle", "Angular mil", 360 / 6400.0L, kExact},
    {"Angle", "Gradian", 0.9L, kExact}, {"Angle", "Degree", 1, kExact}, {"Angle", "Sign", 30, kExact},
    {"Angle", "Octant", 45, kExact}, {"Angle", "Sextant", 60, kExact}, {"Angle", "Quadrant", 90, kExact},

    {"Area", "SquareMillimeters", 1E-6L, kExact}, {"Area", "SquareCentimeters", 1E-4L, kExact},
    {"Area", "SquareDecimeters", 0.01L, kExact}, {"Area", "SquareMeters", 1, kExact},
    {"Area", "SquareDecameters", 100, kExact}, {"Area", "SquareHectometers", 1E4L, kExact},
    {"Area", "SquareKilometers", 1E6L, kExact}, {"Area", "SquareInches", kInch * kInch, kExact},
    {"Area", "SquareFeet", kFoot * kFoot, kExact}, {"Area", "SquareYards", 9 * kFoot * kFoot, kExact},
    {"Area", "SquareMiles", kMile * kMile, kExact}, {"Area", "Acres", kAcre, kExact},
    {"Area", "Centares", 1, kExact}, {"Area", "Ares", 100, kExact}, {"Area", "Hectares", 1E4L, kExact},
    {"Area", "SquareRods", 16.5L * kFoot * 16.5L * kFoot, kExact},

    // IAU 2012 astronomical unit, the Julian light year, the parsec of 648000/π au.
    {"Astronomical", "Astronomical unit", kAuKm, 1E-10L}, {"Astronomical", "Kilometer", 1, kExact},
    {"Astronomical", "Light seconded", kLightSecondKm, kExact},
    {"Astronomical", "Light minute", 60 * kLightSecondKm, kExact},
    {"Astronomical", "Light hour", 3600 * kLightSecondKm, kExact},
    {"Astronomical", "Light day", 86400 * kLightSecondKm, 1E-11L},
    {"Astronomical", "Light Year", 365.25L * 86400 * kLightSecondKm, 1E-11L},
    {"Astronomical", "Parsec", 648000 / kPi * kAuKm, 5E-8L},
    {"Astronomical", "Meter", 0.001L, kExact}, {"Astronomical", "Mile", kMile / 1000, kExact},

    {"Binary", "Bit", 1, kExact}, {"Binary", "Byte", 8, kExact}, {"Binary", "Kilobyte", 8192, kExact},
    {"Binary", "Megabyte", 8388608, kExact}, {"Binary", "Gygabyte", 8589934592.0L, kExact},
    {"Binary", "Terabyte", 8796093022208.0L, kExact}, {"Binary", "Petabyte", 9007199254740992.0L, kExact},

    {"Distance", "Micromicrons", 1E-12L, kExact}, {"Distance", "Angstroms", 1E-10L, kExact},
    {"Distance", "Millimicrons", 1E-9L, kExact}, {"Distance", "Microns", 1E-6L, kExact},
    {"Distance", "Millimeters", 1E-3L, kExact}, {"Distance", "Centimeters", 0.01L, kExact},
    {"Distance", "Decimeters", 0.1L, kExact}, {"Distance", "Meters", 1, kExact},
    {"Distance", "Decameters", 10, kExact}, {"Distance", "Hectometers", 100, kExact},
    {"Distance", "Kilometers", 1000, kExact}, {"Distance", "Megameters", 1E6L, kExact},
    {"Distance", "Gigameters", 1E9L, kExact}, {"Distance", "Inches", kInch, kExact},
    {"Distance", "Feet", kFoot, kExact}, {"Distance", "Yards", 3 * kFoot, kExact},
    {"Distance", "Miles", kMile, kExact}, {"Distance", "NauticalMiles", 1852, kExact},
    // The old rounded astronomical unit, the tropical light year and an older parsec.
    {"Distance", "AstronomicalUnits", kAuKm * 1000, 1E-6L},
    {"Distance", "LightYears", 365.25L * 86400 * kLightSecondKm * 1000, 3E-5L},
    {"Distance", "Parsecs", 648000 / kPi * kAuKm * 1000, 1E-6L},
    {"Distance", "Cubits", 18 * kInch, kExact}, {"Distance", "Fathoms", 6 * kFoot, kExact},
    {"Distance", "Furlongs", 660 * kFoot, kExact}, {"Distance", "Hands", 4 * kInch, kExact},
    {"Distance", "Paces", 2.5L * kFoot, kExact}, {"Distance", "Rods", 16.5L * kFoot, kExact},
    {"Distance", "Chains", 66 * kFoot, kExact}, {"Distance", "Links", 0.66L * kFoot, kExact},
    // The printer's pica and point (NIST SP 811).
    {"Distance", "Picas", 0.166044L * kInch, kExact}, {"Distance", "Points", 0.166044L * kInch / 12, 1E-7L},

    {"Energy", "BTU", 1055.05585262L, 5E-8L},
    {"Energy", "BTU thermochemical", 4.184L * 453.59237L * 5 / 9, 5E-8L},
    {"Energy", "Calorie IT", 4.1868L, kExact}, {"Energy", "Calorie 15°C", 4.1858L, kExact},
    {"Energy", "Calorie nutrition", 4186.8L, kExact}, {"Energy", "Calorie thermo", 4.184L, kExact},
    {"Energy", "Celsius heat unit", 4.1868L * 453.59237L, 5E-8L},
    {"Energy", "Horse power hour", 550 * kFoot * kPoundForce * 3600, 5E-8L},
    {"Energy", "Electron volt", 1.602176634E-19L, 1E-6L}, {"Energy", "Erg", 1E-7L, kExact},
    {"Energy", "Therm europe", 1E5L * 1055.05585262L, 5E-8L}, {"Energy", "Therm US", 105480400, kExact},
    {"Energy", "Thermie", 4.1858E6L, kExact}, {"Energy", "Ton explosive", 4.184E9L, kExact},
    {"Energy", "Tonne of coal", 7E9L * 4.1868L, kExact}, {"Energy", "tonne of oil", 1E10L * 4.1868L, kExact},

    {"Force", "Centigram force", kG / 1E5L, kExact}, {"Force", "Dyne", 1E-5L, kExact},
    {"Force", "Gram force", kG / 1000, kExact}, {"Force", "Kilogram force", kG, kExact},
    {"Force", "Pound force", kPoundForce, 5E-9L}, {"Force", "Stene", 1000, kExact},
    {"Force", "Ton force", 2000 * kPoundForce, 5E-9L},

    {"Frequency", "Cycle/sec", 1, kExact}, {"Frequency", "Degree/hour", 1 / (360 * 3600.0L), 1E-10L},
    {"Frequency", "Degree/min", 1 / (360 * 60.0L), 1E-10L}, {"Frequency", "Degree/sec", 1 / 360.0L, 1E-13L},
    {"Frequency", "Herz", 1, kExact}, {"Frequency", "Radian/hour", 1 / (2 * kPi * 3600), 1E-8L},
    {"Frequency", "Radian/min", 1 / (2 * kPi * 60), 1E-8L}, {"Frequency", "Radian/sec", 1 / (2 * kPi), 5E-9L},
    {"Frequency", "Revol/hour", 1 / 3600.0L, 1E-8L}, {"Frequency", "Revol/min", 1 / 60.0L, kExact},
    {"Frequency", "revol/sec", 1, kExact},

    {"Mass", "Nanograms", 1E-9L, kExact}, {"Mass", "Micrograms", 1E-6L, kExact},
    {"Mass", "Milligrams", 1E-3L, kExact}, {"Mass", "Centigrams", 0.01L, kExact},
    {"Mass", "Decigrams", 0.1L, kExact}, {"Mass", "Grams", 1, kExact}, {"Mass", "Decagrams", 10, kExact},
    {"Mass", "Hectograms", 100, kExact}, {"Mass", "Kilograms", 1000, kExact},
    {"Mass", "MetricTons", 1E6L, kExact}, {"Mass", "Drams", 453.59237L / 256, kExact},
    {"Mass", "Grains", 453.59237L / 7000, kExact}, {"Mass", "Tons", 2000 * 453.59237L, kExact},
    {"Mass", "LongTons", 2240 * 453.59237L, kExact}, {"Mass", "Ounces", 453.59237L / 16, kExact},
    {"Mass", "Pounds", 453.59237L, kExact}, {"Mass", "Stones", 14 * 453.59237L, kExact},

    {"Pression", "Atmosphere sd", 101325, kExact}, {"Pression", "Atmosphere tech", 98066.5L, kExact},
    {"Pression", "Bar", 1E5L, kExact}, {"Pression", "Barye", 0.1L, kExact},
    {"Pression", "Inch of mercury", 25.4L * kMmHg, 1E-8L},
    {"Pression", "Inch of water", 25.4L * kG, 1E-8L}, {"Pression", "Kg force/m²", kG, kExact},
    {"Pression", "Mm of mercury", kMmHg, 5E-8L}, {"Pression", "Mm of water", kG, kExact},

    {"Speed", "Centimeter/sec", 0.036L, kExact}, {"Speed", "Foot/sec", 3.6L * kFoot, kExact},
    {"Speed", "Inch/sec", 3.6L * kInch, 2E-11L}, {"Speed", "Kilometer/hour", 1, kExact},
    {"Speed", "Kilometer/sec", 3600, kExact}, {"Speed", "Knot", 1.852L, kExact},
    {"Speed", "Mach", 340.29L * 3.6L, kExact}, {"Speed", "Meter/sec", 3.6L, kExact},
    {"Speed", "Mile/hour", kMile / 1000, kExact}, {"Speed", "Mile/sec", 3.6L * kMile, kExact},
    {"Speed", "Speed of light", 3600 * kLightSecondKm, kExact},
    {"Speed", "Speed of sound", 340.29L * 3.6L, kExact},

    {"Temperature", "Celsius", 1, kExact},

    {"Time", "MilliSeconds", 1 / 86400000.0L, kExact}, {"Time", "Seconds", 1 / 86400.0L, kExact},
    {"Time", "Minutes", 1 / 1440.0L, kExact}, {"Time", "Hours", 1 / 24.0L, kExact},
    {"Time", "Days", 1, kExact}, {"Time", "Weeks", 7, kExact}, {"Time", "Fortnights", 14, kExact},
    {"Time", "Months", 365.25L / 12, kExact}, {"Time", "Years", 365.25L, kExact},
    {"Time", "Decades", 3652.5L, kExact}, {"Time", "Centuries", 36525, kExact},
    {"Time", "Millennia", 365250, kExact}, {"Time", "DateTime", 1, kExact},

    {"Viscosity", "Dyne sec/cm²", 0.1L, kExact}, {"Viscosity", "Pascal/sec", 1, kExact},
    {"Viscosity", "Poise", 0.1L, kExact}, {"Viscosity", "Poiseuille", 1, kExact},
    {"Viscosity", "Pound/foot sec", kPound / kFoot, 5E-8L},
    {"Viscosity", "Poundal sec/foot²", kPound / kFoot, 5E-8L},
    {"Viscosity", "Reyn", kPoundForce / (kInch * kInch), 1E-9L},
    {"Viscosity", "Slug/foot sec", kPoundForce / (kFoot * kFoot), 1E-9L},

    {"Volume", "CubicMillimeters", 1E-9L, kExact}, {"Volume", "CubicCentimeters", 1E-6L, kExact},
    {"Volume", "CubicDecimeters", 1E-3L, kExact}, {"Volume", "CubicMeters", 1, kExact},
    {"Volume", "CubicDecameters", 1E3L, kExact}, {"Volume", "CubicHectometers", 1E6L, kExact},
    {"Volume", "CubicKilometers", 1E9L, kExact}, {"Volume", "CubicInches", kInch * kInch * kInch, kExact},
    {"Volume", "CubicFeet", kFoot * kFoot * kFoot, kExact},
    {"Volume", "CubicYards", 27 * kFoot * kFoot * kFoot, kExact},
    {"Volume", "CubicMiles", kMile * kMile * kMile, kExact},
    {"Volume", "MilliLiters", 1E-6L, kExact}, {"Volume", "CentiLiters", 1E-5L, kExact},
    {"Volume", "DeciLiters", 1E-4L, kExact}, {"Volume", "Liters", 1E-3L, kExact},
    {"Volume", "DecaLiters", 0.01L, kExact}, {"Volume", "HectoLiters", 0.1L, kExact},
    {"Volume", "KiloLiters", 1, kExact}, {"Volume", "AcreFeet", kAcre * kFoot, kExact},
    {"Volume", "AcreInches", kAcre * kInch, kExact},
    {"Volume", "Cords", 128 * kFoot * kFoot * kFoot, kExact},
    {"Volume", "CordFeet", 16 * kFoot * kFoot * kFoot, kExact},
    {"Volume", "Decisteres", 0.1L, kExact}, {"Volume", "Steres", 1, kExact},
    {"Volume", "Decasteres", 10, kExact}, {"Volume", "FluidGallons", kGallon, kExact},
    {"Volume", "FluidQuarts", kGallon / 4, kExact}, {"Volume", "FluidPints", kGallon / 8, kExact},
    {"Volume", "FluidCups", kGallon / 16, kExact}, {"Volume", "FluidGills", kGallon / 32, kExact},
    {"Volume", "FluidOunces", kGallon / 128, kExact},
    {"Volume", "FluidTablespoons", kGallon / 256, kExact},
    {"Volume", "FluidTeaspoons", kGallon / 768, kExact},
    {"Volume", "DryGallons", kDryGallon, kExact}, {"Volume", "DryQuarts", kDryGallon / 4, kExact},
    {"Volume", "DryPints", kDryGallon / 8, kExact}, {"Volume", "DryPecks", 2 * kDryGallon, kExact},
    {"Volume", "DryBuckets", 4 * kDryGallon, kExact}, {"Volume", "DryBushels", 8 * kDryGallon, kExact},
    {"Volume", "UKGallons", kUkGallon, kExact}, {"Volume", "UKPottle", kUkGallon / 2, kExact},
    {"Volume", "UKQuarts", kUkGallon / 4, kExact}, {"Volume", "UKPints", kUkGallon / 8, kExact},
    {"Volume", "UKGill", kUkGallon / 32, kExact}, {"Volume", "UKOunces", kUkGallon / 160, kExact},
    {"Volume", "UKPecks", 2 * kUkGallon, kExact}, {"Volume", "UKBuckets", 4 * kUkGallon, kExact},
    {"Volume", "UKBushels", 8 * kUkGallon, kExact},
};
// clang-format on

std::optional<FamilyId> FamilyNamed(const ConversionRegistry& r, std::string_view name) {
  // First family whose description equals the name, in the order Families() returns.
  for (FamilyId f : r.Families())
    if (r.FamilyDescription(f) == name) return f;
  // An empty result lets the caller's ASSERT_TRUE report the missing family under the
  // SCOPED_TRACE.
  return std::nullopt;
}

// Checks each table row against the shared registry, then checks that the table and the registry's
// factor units have the same size.
TEST(UnitFactors, EveryFactorUnitMatchesItsDefinition) {
  const ConversionRegistry& r = UnitRegistry();
  // Counts rows that reached a comparison. Each ASSERT below ends the whole test, so checked
  // reaches the table size only if every row found its family, unit and factor.
  int checked = 0;
  for (const Definition& d : kDefinitions) {
    // Adds "family / unit" to every failure reported in this iteration.
    SCOPED_TRACE(std::string(d.family) + " / " + d.unit);
    const auto family = FamilyNamed(r, d.family);
    ASSERT_TRUE(family);
    const auto unit = r.FindUnit(*family, d.unit);
    ASSERT_TRUE(unit);
    // Factor is empty for a unit defined by functions, so a row naming such a unit fails here.
    const auto factor = r.Factor(*unit);
    ASSERT_TRUE(factor);
    // Exact rows: round the long double definition once to double, take the gap to the next double
    // up, and allow four of those. For kFoot, 0.3048 lies in [0.25, 0.5), where the gap is 2^-54
    // (about 5.6e-17), so the factor may differ by about 2.2e-16.
    if (d.tolerance == kExact) {
      const double nearest = static_cast<double>(d.value);
      const double ulp = std::nextafter(nearest, INFINITY) - nearest;
      EXPECT_LE(std::fabs(*factor - nearest), 4 * ulp) << *factor << " vs " << nearest;
    } else {
      // Relative error, evaluated in long double because d.value is long double and the double
      // factor is promoted.
      EXPECT_LE(std::fabs((*factor - d.value) / d.value), d.tolerance) << *factor;
    }
    ++checked;
  }
  // Every unit given by a factor has its definition above; the five by functions have
  // their own tests.
  int factorUnits = 0;
  // Counts every unit in every family that has a factor; has_value() adds 1 or 0.
  for (FamilyId f : r.Families())
    for (UnitId u : r.Units(f)) factorUnits += r.Factor(u).has_value();
  // Ties the table to the registry. Adding a factor unit without a row changes factorUnits. Adding
  // a row for a missing unit stops the test at an assert above.
  EXPECT_EQ(checked, factorUnits);
  // 235 factor units out of the 240 counted below leaves 5 units defined by functions. These are
  // the four temperatures other than Celsius and ModifiedJulianDate, the only registry units with
  // no row in kDefinitions.
  EXPECT_EQ(factorUnits, 235);
}

TEST(UnitFactors, FamiliesAndCountsInPanelOrder) {
  const ConversionRegistry& r = UnitRegistry();
  // Family names and unit counts in the order Families() returns. Acceleration's 17 is the size of
  // the Convert panel's unit column when it opens.
  const std::pair<const char*, size_t> expected[] = {
      {"Acceleration", 17}, {"Angle", 12},   {"Area", 16},        {"Astronomical", 10},
      {"Binary", 7},        {"Distance", 31}, {"Energy", 16},     {"Force", 7},
      {"Frequency", 11},    {"Mass", 17},    {"Pression", 9},     {"Speed", 12},
      {"Temperature", 5},   {"Time", 14},    {"Viscosity", 8},    {"Volume", 48}};
  const auto families = r.Families();
  // Exactly sixteen families; ASSERT stops here so expected[i] below is never read past its end.
  ASSERT_EQ(families.size(), 16u);
  size_t total = 0;
  for (size_t i = 0; i < families.size(); ++i) {
    // Ids equal position plus one: the registry numbers families from 1 in registration order.
    EXPECT_EQ(families[i], i + 1);
    EXPECT_EQ(r.FamilyDescription(families[i]), expected[i].first);
    EXPECT_EQ(r.Units(families[i]).size(), expected[i].second) << expected[i].first;
    total += r.Units(families[i]).size();
  }
  // 240 units in all, the total the 235 factor units plus five function units must add up to.
  EXPECT_EQ(total, 240u);
  // Units keep their list order; the function units sit at their places.
  const auto temperature = r.Units(13);
  EXPECT_EQ(r.UnitDescription(temperature[0]), "Celsius");
  // Reaumur is the fifth and last of the five temperature units.
  EXPECT_EQ(r.UnitDescription(temperature[4]), "Reaumur");
  // ModifiedJulianDate, the function unit of Time, comes after the thirteen factor units listed
  // for Time.
  EXPECT_EQ(r.UnitDescription(r.Units(14).back()), "ModifiedJulianDate");
  // UKBushels closes Volume as it closes kDefinitions, so the table ends where the registry does.
  EXPECT_EQ(r.UnitDescription(r.Units(16).back()), "UKBushels");
}

}  // namespace
}  // namespace orvane
