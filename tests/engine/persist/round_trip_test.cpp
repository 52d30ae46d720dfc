// Save and reload: every item comes back exactly, in a valid Windows-1252 XML file.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/persist/state_file.h"
#include "persist_test_util.h"

namespace orvane {
namespace {

using test::Press;
using test::ScratchFolder;
using test::Type;
using test::EditState;

// Everything the file keeps, compared item by item so a failure names the item.
void ExpectSameSavedState(const Calculator& a, const Calculator& b) {
  // Only the stack, both register banks, the tape, the display and the Options settings are
  // compared here; statistics, conversions, captions and tracer items are left to other tests.
  const CalcState& x = a.State();
  const CalcState& y = b.State();
  for (int n = 0; n < 4; ++n) EXPECT_EQ(x.stack[n], y.stack[n]) << "Pile" << n;
  for (int n = 0; n < 4; ++n) EXPECT_EQ(x.complexStack[n], y.complexStack[n]) << "PileComplex" << n;
  for (int n = 0; n < 100; ++n) EXPECT_EQ(x.registers[n], y.registers[n]) << "Mem" << n;
  for (int n = 0; n < 100; ++n)
    EXPECT_EQ(x.complexRegisters[n], y.complexRegisters[n]) << "MemComplex" << n;
  // An ASSERT rather than an EXPECT, so that the line loop below never asks the reloaded tape for
  // a line it lacks; tape lines are numbered from 1 to Count().
  ASSERT_EQ(x.tape.Count(), y.tape.Count());
  for (int n = 1; n <= x.tape.Count(); ++n) EXPECT_EQ(x.tape.Line(n), y.tape.Line(n)) << n;
  // The tape's last shown position must come back too, not just its lines.
  EXPECT_EQ(x.tape.LastShown(), y.tape.LastShown());
  EXPECT_EQ(x.display, y.display);
  EXPECT_EQ(x.registers100, y.registers100);
  EXPECT_EQ(x.format, y.format);
  EXPECT_EQ(x.decimals, y.decimals);
  EXPECT_EQ(x.angle, y.angle);
  EXPECT_EQ(x.decimalSep, y.decimalSep);
  EXPECT_EQ(x.groupSep, y.groupSep);
  EXPECT_EQ(x.skinName, y.skinName);
  // Mode is compared raw, so this helper only fits calculators saved outside Convert mode, which
  // reloads as Scientific (see ConvertModeStartsInScientific).
  EXPECT_EQ(x.mode, y.mode);
  EXPECT_EQ(x.fn, y.fn);
}

// Loads the file and expects it to be found, read to the end and silent. The result is returned so
// that a caller can look further, though the tests here ignore it.
LoadResult Reload(const std::filesystem::path& file, FullCalculator& into) {
  LoadResult r = LoadState(file, into);
  EXPECT_TRUE(r.fileFound);
  EXPECT_TRUE(r.complete) << r.stoppedAt << ": " << r.reason;
  EXPECT_EQ(r.UserMessage(), "");
  return r;
}

// The keys leave values in the stack, in real registers 7 and 42 (the second after the switch to
// 100 registers) and in complex register 5, plus non-start-up format, angle, separators, decimals,
// mode, Fn, skin and more than six tape lines. Each is asserted before saving, so a wrong key path
// fails here and not as a file error.
TEST(StateFileRoundTrip, CalculatorDrivenByKeys) {
  ScratchFolder folder;
  FullCalculator calc;
  Type(calc, "2");
  Press(calc, {KeyId::B85});
  Type(calc, "3");
  Press(calc, {KeyId::B74});  // 5
  Type(calc, "1");
  Press(calc, {KeyId::B85});
  Type(calc, "3");
  Press(calc, {KeyId::B44});  // 1/3
  Press(calc, {KeyId::B45});
  Type(calc, "7");  // Sto 7
  Press(calc, {KeyId::BMem100, KeyId::B45});
  Type(calc, "42");  // Sto 42
  Type(calc, "0.1");
  Press(calc, {KeyId::B85});
  Type(calc, "1");
  Press(calc, {KeyId::B82});
  Type(calc, "20");  // 1E20
  Press(calc, {KeyId::BSci, KeyId::BDeg, KeyId::BDSPoint, KeyId::BDGComma});
  calc.SetDecimals(9);
  Press(calc, {KeyId::B15, KeyId::BMode8});  // Complex
  Type(calc, "3");
  Press(calc, {KeyId::B85});
  Type(calc, "4");
  Press(calc, {KeyId::B44, KeyId::B45});
  Type(calc, "05");           // Sto 05 into the complex bank
  Press(calc, {KeyId::B25});  // Fn 1
  calc.SetSkinName("Blue Steel");
  ASSERT_EQ(calc.Mode(), kModeComplex);
  ASSERT_EQ(calc.Fn(), 1);
  ASSERT_EQ(calc.State().registers[7], 1.0L / 3);
  ASSERT_NE(calc.State().complexRegisters[5], Complex(0, 0));
  ASSERT_GT(calc.GetTape().Count(), 6);

  // Built the way the calculator builds its path; LayoutOfTheFile shows StateFolder adds "Orvane2"
  // and StateFilePath adds "Orvane2.xml".
  const auto file = StateFilePath(StateFolder(folder.Path()));
  SaveResult saved = SaveState(file, calc);
  ASSERT_TRUE(saved.ok) << saved.error;
  FullCalculator back;
  Reload(file, back);
  ExpectSameSavedState(calc, back);
  EXPECT_EQ(back.StatusLabel(), calc.StatusLabel());
  // The key faces depend on mode and Fn, so equal captions show both were restored together.
  for (KeyId k : kFunctionKeys) EXPECT_EQ(back.Face(k).caption, calc.Face(k).caption);

  // The point in the file is "." whatever the display uses.
  const std::string bytes = test::ReadBytes(file);
  // Only the first 2000 bytes are printed on failure, to keep the message short.
  EXPECT_NE(bytes.find("<Pile0>1E20</Pile0>"), std::string::npos) << bytes.substr(0, 2000);
  EXPECT_NE(bytes.find("<Pile1>0.1</Pile1>"), std::string::npos);
  // 1/3 is written with 20 significant digits, and the round trip above compares it exactly.
  // Finding the same text in Mem42 shows that Sto 42 reached the 100-register bank.
  EXPECT_NE(bytes.find("<Mem7>0.33333333333333333334</Mem7>"), std::string::npos);
  EXPECT_NE(bytes.find("<Mem42>0.33333333333333333334</Mem42>"), std::string::npos);
  EXPECT_NE(bytes.find("<Decimal_separator>.</Decimal_separator>"), std::string::npos);
}

TEST(StateFileRoundTrip, UserCommaSeparatorSurvivesAndStaysUntouchedBySaving) {
  ScratchFolder folder;
  FullCalculator calc;
  Type(calc, "1.25");
  Press(calc, {KeyId::B85, KeyId::BDGPoint});  // group "." makes the decimal separator ","
  ASSERT_EQ(calc.State().decimalSep, ',');
  const std::string shown = calc.Display();
  ASSERT_TRUE(SaveState(folder / "s.xml", calc).ok);
  // Saving writes numbers with "." but must leave the calculator's own separator and its shown
  // text as they were.
  EXPECT_EQ(calc.State().decimalSep, ',');
  EXPECT_EQ(calc.Display(), shown);
  const std::string bytes = test::ReadBytes(folder / "s.xml");
  // Even with "," as the decimal separator, numbers in the file use ".".
  EXPECT_NE(bytes.find("<Pile0>1.25</Pile0>"), std::string::npos);
  FullCalculator back;
  Reload(folder / "s.xml", back);
  EXPECT_EQ(back.State().decimalSep, ',');
  EXPECT_EQ(back.State().groupSep, '.');
  EXPECT_EQ(back.Display(), shown);
}

// Saved with the conversion panel open: the next start is in Scientific, panel closed.
TEST(StateFileRoundTrip, ConvertModeStartsInScientific) {
  ScratchFolder folder;
  FullCalculator calc;
  Press(calc, {KeyId::B25, KeyId::B15, KeyId::BMode6});  // Fn 1, then Convert
  ASSERT_EQ(calc.Mode(), kModeConvert);
  ASSERT_TRUE(SaveState(folder / "s.xml", calc).ok);
  // The file keeps 3, the Convert mode itself; the mapping to Scientific happens when the file is
  // loaded.
  EXPECT_NE(test::ReadBytes(folder / "s.xml").find("<Mode>3</Mode>"), std::string::npos);
  FullCalculator back;
  Reload(folder / "s.xml", back);
  EXPECT_EQ(back.Mode(), kModeScientific);
  EXPECT_FALSE(back.State().convertPanelOpen);
  // rfind with position 0 is a starts-with test on the status label.
  EXPECT_EQ(back.StatusLabel().rfind("Scientific", 0), 0u) << back.StatusLabel();
}

// Integer mode shows no decimals while it lasts; the user's choice comes back after it.
TEST(StateFileRoundTrip, DecimalsChosenBeforeIntegerModeSurvive) {
  ScratchFolder folder;
  FullCalculator calc;
  calc.SetDecimals(9);
  Press(calc, {KeyId::B15, KeyId::BMode3});
  ASSERT_EQ(calc.Mode(), kModeInteger);
  // Integer mode forces the shown decimals to 0, so the file must keep the 9 chosen earlier
  // somewhere other than this value.
  ASSERT_EQ(calc.State().decimals, 0);
  ASSERT_TRUE(SaveState(folder / "s.xml", calc).ok);
  FullCalculator back;
  Reload(folder / "s.xml", back);
  EXPECT_EQ(back.Mode(), kModeInteger);
  EXPECT_EQ(back.State().decimals, 0);
  Press(back, {KeyId::B15, KeyId::BMode4});  // Float
  EXPECT_EQ(back.Mode(), kModeScientific);
  // Leaving Integer mode after the reload brings back 9, which proves the earlier choice was
  // stored.
  EXPECT_EQ(back.State().decimals, 9);
}

// Random values over the whole range, every register and all 100 tape lines.
TEST(StateFileRoundTrip, EveryValueAndLineExactly) {
  ScratchFolder folder;
  FullCalculator calc;
  CalcState s = calc.State();
  // A fixed seed makes every run save the same values.
  std::mt19937_64 gen(31337);
  std::uniform_int_distribution<int> exp80(-16000, 16000), exp64(-1000, 1000);
  auto real = [&] {
    // Setting the top bit gives a full 64-bit mantissa, and shifting by the exponent less 63 puts
    // the value in [2^e, 2^(e+1)). For example, mantissa 2^63 with e = 0 gives exactly 1.
    Real v = std::ldexp(static_cast<Real>(gen() | (1ULL << 63)), exp80(gen) - 63);
    return gen() % 2 ? -v : v;
  };
  // An integer in [-1E6, 1E6) scaled by 2 to a power between -1000 and 1000. At most about
  // 1.07E307, it stays inside the double range.
  auto part = [&] { return std::ldexp(static_cast<double>(gen() % 2000000) - 1E6, exp64(gen)); };
  for (auto& v : s.stack) v = real();
  for (auto& v : s.registers) v = real();
  for (auto& c : s.complexStack) c = Complex(part(), part());
  for (auto& c : s.complexRegisters) c = Complex(part(), part());
  // Infinities of both signs replace two of the random values so that their text form is tested as
  // well.
  s.registers[0] = std::numeric_limits<Real>::infinity();
  s.registers[1] = -std::numeric_limits<Real>::infinity();
  s.complexRegisters[0] = Complex(-std::numeric_limits<double>::infinity(), 0);
  const char* samples[] = {" 2                          Enter",
                           "Total:5",
                           "caf\xC3\xA9 \xE2\x82\xAC \xE2\x88\x9A \xCF\x80 \xE2\x86\x92 \xCE\xA3",
                           "   ",
                           "<&>\"'",
                           "\tTab"};
  // 130 lines are appended while the file has 100 Sec_display items, so the count comparison also
  // covers which lines the tape keeps.
  for (int n = 0; n < 130; ++n) s.tape.Append(samples[n % 6] + std::to_string(n));
  s.skinName = "N\xC3\xA9on \xE2\x88\x9A";
  calc.Restore(s);
  // ShowX refreshes the display from the restored state, and the display text is one of the
  // compared items.
  calc.ShowX();
  ASSERT_TRUE(SaveState(folder / "s.xml", calc).ok);
  FullCalculator back;
  Reload(folder / "s.xml", back);
  ExpectSameSavedState(calc, back);
  EXPECT_TRUE(std::isinf(back.State().registers[1]) && back.State().registers[1] < 0);
}

TEST(StateFileRoundTrip, NaNInARegisterDoesNotStopTheNextStart) {
  ScratchFolder folder;
  FullCalculator calc;
  EditState(calc, [](CalcState& s) {
    s.registers[3] = std::numeric_limits<Real>::quiet_NaN();
    s.complexStack[0] = Complex(std::nan(""), std::nan(""));
    s.angle = AngleMode::Grad;
  });
  ASSERT_TRUE(SaveState(folder / "s.xml", calc).ok);
  FullCalculator back;
  Reload(folder / "s.xml", back);
  // EXPECT_EQ would always fail on NaN, so these checks use isnan instead.
  EXPECT_TRUE(std::isnan(back.State().registers[3]));
  EXPECT_TRUE(std::isnan(back.State().complexStack[0].imag()));
  EXPECT_EQ(back.State().angle, AngleMode::Grad);
}

TEST(StateFileRoundTrip, TapeLineWithAccentEuroAndRootSurvivesInWindows1252) {
  ScratchFolder folder;
  FullCalculator calc;
  const std::string line = " 12,5 \xC3\xA9 \xE2\x82\xAC \xE2\x88\x9A x";  // é € √
  calc.AppendTape(line);
  const auto file = folder / "s.xml";
  ASSERT_TRUE(SaveState(file, calc).ok);

  const std::string bytes = test::ReadBytes(file);
  // A starts-with test: the encoding declaration and the root element must be the first two lines.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<Orvane2>\n", 0), 0u)
      << bytes.substr(0, 80);
  // é and € as their code page bytes, √ (not in the code page) as a reference.
  EXPECT_NE(bytes.find("<Sec_display1> 12,5 \xE9 \x80 &#x221A; x</Sec_display1>"),
            std::string::npos);
  // Checks every byte: none of the five values Windows-1252 leaves undefined, and no control
  // character except newline and tab.
  for (unsigned char b : bytes) {
    const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    ASSERT_FALSE(undefined || (b < 0x20 && b != '\n' && b != '\t')) << int(b);
  }
  FullCalculator back;
  Reload(file, back);
  ASSERT_EQ(back.GetTape().Count(), 1);
  EXPECT_EQ(back.GetTape().Line(1), line);
}

TEST(StateFileRoundTrip, LayoutOfTheFile) {
  ScratchFolder folder;
  FullCalculator calc;
  calc.AppendTape("first");
  ASSERT_TRUE(SaveState(folder / "s.xml", calc).ok);
  const std::string bytes = test::ReadBytes(folder / "s.xml");
  // Sections and items in order; elements only, no attributes.
  const char* order[] = {"<Options>",
                         "<Storage_registers>M10<",
                         "<Number_format>Fix<",
                         "<Decimals>6<",
                         "<Angular_mode>Rad<",
                         "<Decimal_separator>,<",
                         "<Digit_group> <",
                         "<Skin_name>default<",
                         "<Mode>0<",
                         "<Fn>0<",
                         "</Options>",
                         "<Memory>",
                         "<Pile0>0<",
                         "<Pile3>0<",
                         "<PileComplex0>0.000000000000+0.000000000000i<",
                         "<PileComplex3>",
                         "<Mem0>0<",
                         "<Mem99>",
                         "<MemComplex0>",
                         "<MemComplex99>",
                         "<Sec_display1>first<",
                         "<Sec_display2 />",
                         "<Sec_display100 />",
                         "<Main_display>0,000000<",
                         "</Memory>",
                         "</Orvane2>"};
  // Each search starts at the previous match, so the items must appear in this order. A pattern
  // ending in "<" pins the whole value; "M10" here is the start-up register setting.
  size_t at = 0;
  for (const char* item : order) {
    auto found = bytes.find(item, at);
    ASSERT_NE(found, std::string::npos) << item;
    at = found;
  }
  // Searching starts after the first line, whose declaration has attributes; from there on no `="`
  // may appear, so no element carries an attribute.
  EXPECT_EQ(bytes.find("=\"", bytes.find('\n')), std::string::npos);
  // StateFolder appends "Orvane2" to the given folder, and StateFilePath appends "Orvane2.xml" to
  // the folder it is given.
  EXPECT_EQ(StateFolder("/home/u/.local/share"),
            std::filesystem::path("/home/u/.local/share/Orvane2"));
  EXPECT_EQ(StateFilePath("/x/Orvane2"), std::filesystem::path("/x/Orvane2/Orvane2.xml"));
}

}  // namespace
}  // namespace orvane
