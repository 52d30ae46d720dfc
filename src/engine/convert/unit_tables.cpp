// The sixteen families of the Convert panel as data, in the panel's order. Factors are to
// the family's common unit. Two mends against the historical list: a centigram-force is
// 9.80665E-5 N (the list had a decigram-force), and the standard atmosphere is exactly
// 101325 Pa.
#include <span>

#include "engine/convert/conversion_registry.h"

namespace orvane {

namespace {

// One unit given by a multiplier: the amount of the family's common unit in one of this unit, so
// the common unit itself has factor 1 (Kilometers 1000 against Meters 1 in Distance).
struct FactorUnit {
  const char* name;
  double factor;
};

// A unit given by functions takes its place in the family's order by `position`.
struct FunctionUnit {
  int position;
  const char* name;
  // toCommon turns a value in this unit into the common unit and fromCommon turns it back, so each
  // pair must be inverses for a round trip to return the typed value.
  UnitFunction toCommon;
  UnitFunction fromCommon;
};

// One family of the panel; families with no function units pass an empty span for them.
struct FamilyTable {
  const char* name;
  std::span<const FactorUnit> factors;
  std::span<const FunctionUnit> functions;
};

// Common unit Meter/sec² (factor 1); Gal and Centimeter/sec² are both 0.01.
constexpr FactorUnit kAcceleration[] = {
    {"centigal", 0.0001},           {"Centimeter/sec²", 0.01},
    {"decigal", 0.001},             {"Decimeter/sec²", 0.1},
    {"Dekameter/sec²", 10},         {"Foot/sec²", 0.3048},
    {"G unit", 9.80665},            {"Gal", 0.01},
    {"Hectometer/sec²", 100},       {"Inch/sec²", 0.0254},
    {"Kilometer/hour/sec", 0.27777777778}, {"Meter/sec²", 1},
    {"Kilometer/sec²", 1000},       {"Mile/hour/sec", 0.44704},
    {"Mile/sec²", 1609.344},        {"Miligal", 1e-05},
    {"Milimeter/sec²", 0.001},
};

// Common unit Degree: one Radian is 57.2957... degrees and one Gradian 0.9.
constexpr FactorUnit kAngle[] = {
    {"Radian", 57.29577951308232},   {"Cent sec of arc", 9e-05},
    {"Sec of arc", 0.000277777777777778}, {"Cent min of arc", 0.009},
    {"Min of arc", 0.016666666666666666}, {"Angular mil", 0.05625},
    {"Gradian", 0.9},                {"Degree", 1},
    {"Sign", 30},                    {"Octant", 45},
    {"Sextant", 60},                 {"Quadrant", 90},
};

// Common unit square meter; SquareMeters and Centares both carry factor 1.
constexpr FactorUnit kArea[] = {
    {"SquareMillimeters", 1e-06},   {"SquareCentimeters", 0.0001},
    {"SquareDecimeters", 0.01},     {"SquareMeters", 1},
    {"SquareDecameters", 100},      {"SquareHectometers", 10000},
    {"SquareKilometers", 1000000},  {"SquareInches", 0.00064516},
    {"SquareFeet", 0.09290304},     {"SquareYards", 0.83612736},
    {"SquareMiles", 2589988.110336}, {"Acres", 4046.8564224},
    {"Centares", 1},                {"Ares", 100},
    {"Hectares", 10000},            {"SquareRods", 25.29285264},
};

// Common unit Kilometer, so Meter is 0.001 and one Light second is 299792.458.
constexpr FactorUnit kAstronomical[] = {
    {"Astronomical unit", 149597870.69}, {"Kilometer", 1},
    {"Light seconded", 299792.458},      {"Light minute", 17987547.48},
    {"Light hour", 1079252848.8},        {"Light day", 25902068371},
    {"Light Year", 9460730472600},       {"Parsec", 30856774879000},
    {"Meter", 0.001},                    {"Mile", 1.609344},
};

// Common unit Bit with binary prefixes: Kilobyte 8192 = 1024 × 8. Petabyte is 2^53, the largest
// power of two up to which a double still holds every integer exactly.
constexpr FactorUnit kBinary[] = {
    {"Bit", 1},
    {"Byte", 8},
    {"Kilobyte", 8192},
    {"Megabyte", 8388608},
    {"Gygabyte", 8589934592},
    {"Terabyte", 8796093022208},
    {"Petabyte", 9007199254740992},
};

// Common unit meter (Meters factor 1); Inches 0.0254, so 10 Inches give 0.254 meters.
constexpr FactorUnit kDistance[] = {
    {"Micromicrons", 1e-12},       {"Angstroms", 1e-10},
    {"Millimicrons", 1e-09},       {"Microns", 1e-06},
    {"Millimeters", 0.001},        {"Centimeters", 0.01},
    {"Decimeters", 0.1},           {"Meters", 1},
    {"Decameters", 10},            {"Hectometers", 100},
    {"Kilometers", 1000},          {"Megameters", 1000000},
    {"Gigameters", 1000000000},    {"Inches", 0.0254},
    {"Feet", 0.3048},              {"Yards", 0.9144},
    {"Miles", 1609.344},           {"NauticalMiles", 1852},
    {"AstronomicalUnits", 149598000000}, {"LightYears", 9460528404879358},
    {"Parsecs", 3.0856802484953068e+16}, {"Cubits", 0.4572},
    {"Fathoms", 1.8288},           {"Furlongs", 201.168},
    {"Hands", 0.1016},             {"Paces", 0.762},
    {"Rods", 5.0292},              {"Chains", 20.1168},
    {"Links", 0.201168},           {"Picas", 0.0042175176},
    {"Points", 0.0003514598},
};

// No entry has factor 1; Erg at 1E-7 and Calorie IT at 4.1868 put the common unit at the joule.
constexpr FactorUnit kEnergy[] = {
    {"BTU", 1055.0559},              {"BTU thermochemical", 1054.3503},
    {"Calorie IT", 4.1868},          {"Calorie 15°C", 4.1858},
    {"Calorie nutrition", 4186.8},   {"Calorie thermo", 4.184},
    {"Celsius heat unit", 1899.1005}, {"Horse power hour", 2684519.5},
    {"Electron volt", 1.6021773e-19}, {"Erg", 1e-07},
    {"Therm europe", 105505590},     {"Therm US", 105480400},
    {"Thermie", 4185800},            {"Ton explosive", 4184000000},
    {"Tonne of coal", 29307600000},  {"tonne of oil", 41868000000},
};

// Common unit newton: Dyne 1E-5, Kilogram force 9.80665.
constexpr FactorUnit kForce[] = {
    {"Centigram force", 9.80665e-05}, {"Dyne", 1e-05},
    {"Gram force", 0.00980665},       {"Kilogram force", 9.80665},
    {"Pound force", 4.4482216},       {"Stene", 1000},
    {"Ton force", 8896.4432},
};

// Common unit one cycle per second: Cycle/sec, Herz and revol/sec all carry 1. Revol/min is
// written as 1.0 / 60 so the double is the closest to a sixtieth, not a rounded decimal.
constexpr FactorUnit kFrequency[] = {
    {"Cycle/sec", 1},                  {"Degree/hour", 7.7160493827e-07},
    {"Degree/min", 4.6296296296e-05},  {"Degree/sec", 0.0027777777777778},
    {"Herz", 1},                       {"Radian/hour", 4.4209706621e-05},
    {"Radian/min", 0.0026525823738},   {"Radian/sec", 0.15915494327},
    {"Revol/hour", 0.00027777778},     {"Revol/min", 1.0 / 60},
    {"revol/sec", 1},
};

// Common unit gram: Kilograms 1000, Pounds 453.59237.
constexpr FactorUnit kMass[] = {
    {"Nanograms", 1e-09},    {"Micrograms", 1e-06},     {"Milligrams", 0.001},
    {"Centigrams", 0.01},    {"Decigrams", 0.1},        {"Grams", 1},
    {"Decagrams", 10},       {"Hectograms", 100},       {"Kilograms", 1000},
    {"MetricTons", 1000000}, {"Drams", 1.7718451953125}, {"Grains", 0.06479891},
    {"Tons", 907184.74},     {"LongTons", 1016046.9088}, {"Ounces", 28.349523125},
    {"Pounds", 453.59237},   {"Stones", 6350.29318},
};

// Common unit pascal: Barye 0.1, Bar 100000.
constexpr FactorUnit kPression[] = {
    {"Atmosphere sd", 101325},         {"Atmosphere tech", 98066.5},
    {"Bar", 100000},                   {"Barye", 0.1},
    {"Inch of mercury", 3386.3886667}, {"Inch of water", 249.08890833},
    {"Kg force/m²", 9.80665},          {"Mm of mercury", 133.32239},
    {"Mm of water", 9.80665},
};

// Common unit Kilometer/hour: one Meter/sec is 3.6 km/h. Mach and Speed of sound share the same
// factor.
constexpr FactorUnit kSpeed[] = {
    {"Centimeter/sec", 0.036},      {"Foot/sec", 1.09728},
    {"Inch/sec", 0.091439999999},   {"Kilometer/hour", 1},
    {"Kilometer/sec", 3600},        {"Knot", 1.852},
    {"Mach", 1225.044},             {"Meter/sec", 3.6},
    {"Mile/hour", 1.609344},        {"Mile/sec", 5793.6384},
    {"Speed of light", 1079252848.8}, {"Speed of sound", 1225.044},
};

// Celsius is the only factor unit and has factor 1, so Celsius is the common unit; the other four
// scales need offsets and come from kTemperatureFunctions.
constexpr FactorUnit kTemperature[] = {{"Celsius", 1}};

// Kelvin to Celsius: 300 K gives 26.85.
double KelvinTo(double x) { return x - 273.15; }
double KelvinFrom(double x) { return x + 273.15; }
// Fahrenheit to Celsius: 212 gives (212 - 32) * 5 / 9 = 100.
double FahrenheitTo(double x) { return (x - 32) * 5 / 9; }
double FahrenheitFrom(double x) { return x * 9 / 5 + 32; }
// Rankine is first shifted by 459.67 to Fahrenheit, then converted as Fahrenheit: 671.67 gives
// 212, then 100.
double RankineTo(double x) { return ((x - 459.67) - 32) * 5 / 9; }
double RankineFrom(double x) { return (x * 9 / 5 + 32) + 459.67; }
// The historical formulas went through Fahrenheit and back; the direct ones lose less.
double ReaumurTo(double x) { return x * 5 / 4; }
// Reaumur: 80 gives 100 Celsius going in, and 100 Celsius gives 80 coming back.
double ReaumurFrom(double x) { return x * 4 / 5; }

// Positions 1..4 follow Celsius at 0, giving the order Celsius, Kelvin, Fahrenheit, Rankine,
// Reaumur.
constexpr FunctionUnit kTemperatureFunctions[] = {
    {1, "Kelvin", KelvinTo, KelvinFrom},
    {2, "Fahrenheit", FahrenheitTo, FahrenheitFrom},
    {3, "Rankine", RankineTo, RankineFrom},
    {4, "Reaumur", ReaumurTo, ReaumurFrom},
};

// Common unit day: Months 30.4375 is Years 365.25 / 12. DateTime has factor 1, so a date-time
// value counted in days passes through unchanged.
constexpr FactorUnit kTime[] = {
    {"MilliSeconds", 1.0 / 86400000}, {"Seconds", 1.0 / 86400},
    {"Minutes", 1.0 / 1440},          {"Hours", 1.0 / 24},
    {"Days", 1},                      {"Weeks", 7},
    {"Fortnights", 14},               {"Months", 30.4375},
    {"Years", 365.25},                {"Decades", 3652.5},
    {"Centuries", 36525},             {"Millennia", 365250},
    {"DateTime", 1},
};

// The common unit of Time counts days from 30 December 1899; a Modified Julian Date
// counts them from 17 November 1858.
double MjdTo(double x) { return x - 15018; }
// The offset is a plain shift: common value 0 becomes MJD 15018, and MJD 15018 becomes 0.
double MjdFrom(double x) { return x + 15018; }

// kTime has 13 factor units at positions 0..12, so position 13 puts the Modified Julian Date last.
constexpr FunctionUnit kTimeFunctions[] = {{13, "ModifiedJulianDate", MjdTo, MjdFrom}};

// Common unit pascal-second, shown under the name Pascal/sec; Poiseuille is also 1 and Poise 0.1.
constexpr FactorUnit kViscosity[] = {
    {"Dyne sec/cm²", 0.1},        {"Pascal/sec", 1},
    {"Poise", 0.1},               {"Poiseuille", 1},
    {"Pound/foot sec", 1.4881639}, {"Poundal sec/foot²", 1.4881639},
    {"Reyn", 6894.75729},         {"Slug/foot sec", 47.880259},
};

// Common unit cubic meter: Liters 0.001, so 2 Liters give 0.002; KiloLiters and Steres are both 1.
constexpr FactorUnit kVolume[] = {
    {"CubicMillimeters", 1e-09},          {"CubicCentimeters", 1e-06},
    {"CubicDecimeters", 0.001},           {"CubicMeters", 1},
    {"CubicDecameters", 1000},            {"CubicHectometers", 1000000},
    {"CubicKilometers", 1000000000},      {"CubicInches", 1.6387064e-05},
    {"CubicFeet", 0.028316846592},        {"CubicYards", 0.764554857984},
    {"CubicMiles", 4168181825.4405794},   {"MilliLiters", 1e-06},
    {"CentiLiters", 1e-05},               {"DeciLiters", 0.0001},
    {"Liters", 0.001},                    {"DecaLiters", 0.01},
    {"HectoLiters", 0.1},                 {"KiloLiters", 1},
    {"AcreFeet", 1233.48183754752},       {"AcreInches", 102.79015312896},
    {"Cords", 3.624556363776},            {"CordFeet", 0.453069545472},
    {"Decisteres", 0.1},                  {"Steres", 1},
    {"Decasteres", 10},                   {"FluidGallons", 0.003785411784},
    {"FluidQuarts", 0.000946352946},      {"FluidPints", 0.000473176473},
    {"FluidCups", 0.0002365882365},       {"FluidGills", 0.00011829411825},
    {"FluidOunces", 2.95735295625e-05},   {"FluidTablespoons", 1.478676478125e-05},
    {"FluidTeaspoons", 4.92892159375e-06}, {"DryGallons", 0.00440488377086},
    {"DryQuarts", 0.001101220942715},     {"DryPints", 0.0005506104713575},
    {"DryPecks", 0.00880976754172},       {"DryBuckets", 0.01761953508344},
    {"DryBushels", 0.03523907016688},     {"UKGallons", 0.00454609},
    {"UKPottle", 0.002273045},            {"UKQuarts", 0.0011365225},
    {"UKPints", 0.00056826125},           {"UKGill", 0.0001420653125},
    {"UKOunces", 2.84130625e-05},         {"UKPecks", 0.00909218},
    {"UKBuckets", 0.01818436},            {"UKBushels", 0.03636872},
};

// Filled registers the families in this order; each array converts to its span with its length
// deduced from the array.
const FamilyTable kFamilies[] = {
    {"Acceleration", kAcceleration, {}},
    {"Angle", kAngle, {}},
    {"Area", kArea, {}},
    {"Astronomical", kAstronomical, {}},
    {"Binary", kBinary, {}},
    {"Distance", kDistance, {}},
    {"Energy", kEnergy, {}},
    {"Force", kForce, {}},
    {"Frequency", kFrequency, {}},
    {"Mass", kMass, {}},
    {"Pression", kPression, {}},
    {"Speed", kSpeed, {}},
    {"Temperature", kTemperature, kTemperatureFunctions},
    {"Time", kTime, kTimeFunctions},
    {"Viscosity", kViscosity, {}},
    {"Volume", kVolume, {}},
};

// For every family, fills positions 0..count-1 one by one: a function unit claiming the position
// is registered there, otherwise the next factor unit in table order. For Temperature count is 5;
// position 0 finds no function and takes Celsius, positions 1..4 take Kelvin through Reaumur.
ConversionRegistry Filled() {
  ConversionRegistry r;
  for (const FamilyTable& t : kFamilies) {
    const FamilyId id = r.RegisterFamily(t.name);
    const size_t count = t.factors.size() + t.functions.size();
    size_t nextFactor = 0;
    for (size_t position = 0; position < count; ++position) {
      const FunctionUnit* f = nullptr;
      // Linear search over the family's few function units; if two claimed one position, the last
      // one would win.
      for (const FunctionUnit& candidate : t.functions)
        if (static_cast<size_t>(candidate.position) == position) f = &candidate;
      if (f) {
        r.RegisterUnit(id, f->name, f->toCommon, f->fromCommon);
      } else {
        // nextFactor advances only on factor slots, so factor units keep their table order around
        // the function units.
        const FactorUnit& u = t.factors[nextFactor++];
        r.RegisterUnit(id, u.name, u.factor);
      }
    }
  }
  return r;
}

}  // namespace

// Function-local static: built by Filled on the first call (thread-safe initialisation in C++),
// after which every call returns that same registry.
const ConversionRegistry& UnitRegistry() {
  static const ConversionRegistry registry = Filled();
  return registry;
}

}  // namespace orvane
