// The tracer's functions in the state file: five items per slot, colours as signed
// 32-bit numbers, and the defaults of a load that stops.
#include <gtest/gtest.h>

#include "engine/persist/state_file.h"
#include "persist_test_util.h"

namespace orvane {
namespace {

using test::ScratchFolder;
using test::WriteBytes;

// A whole state file of a fresh calculator with `tracer` as its Tracer section.
std::string Document(const std::string& tracer) {
  // Starts from a fresh calculator's own document, so every other section in it is valid.
  const std::string fresh = StateDocumentText(FullCalculator{});
  const size_t from = fresh.find("<Tracer>"), to = fresh.find("</Tracer>");
  EXPECT_NE(to, std::string::npos);
  // to + 9 skips the eight-character closing tag and the one character after it.
  return fresh.substr(0, from) + tracer + fresh.substr(to + 9);
}

TEST(TracerSection, RoundTripKeepsEveryItem) {
  ScratchFolder folder;
  FullCalculator calc;
  auto& t = calc.Tracer();
  t.entries[0] = {"x^2", "2*x", 0xFFFF0000, true, true};
  t.entries[1] = {"sin(x) {é}", "cos(x)", 0x7F00FF00, true, false};
  t.entries[2] = {"", "old", 30, false, false};
  t.entries[3] = {"1/x", "-1/x^2", 0, false, true};
  const std::string text = StateDocumentText(calc);
  // 0xFFFF0000 is above 2^31, so it is written as the signed value -65536; 0x7F00FF00 fits and is
  // written as 2130771712.
  EXPECT_NE(text.find("<Color0>-65536</Color0>"), std::string::npos);
  EXPECT_NE(text.find("<Color1>2130771712</Color1>"), std::string::npos);
  // Slot order: all five items of function 0 first.
  EXPECT_LT(text.find("<DerivativeCheck0>"), text.find("<Function1>"));
  ASSERT_TRUE(SaveState(folder / "Orvane2.xml", calc).ok);
  FullCalculator back;
  const LoadResult r = LoadState(folder / "Orvane2.xml", back);
  ASSERT_TRUE(r.complete) << r.stoppedAt << ": " << r.reason;
  // The four slots cover an empty text, non-ASCII text, a zero colour and every combination of the
  // two flags.
  EXPECT_EQ(back.Tracer().entries, t.entries);
}

TEST(TracerSection, ColoursReadAsTheyAlwaysHave) {
  ScratchFolder folder;
  std::string items;
  // Text that is not a number and empty text both read as -1, that is 0xFFFFFFFF; 4278190335 is
  // beyond the signed range but is still taken as 0xFF0000FF.
  const char* colours[] = {"-16777216", "abc", "", "4278190335"};
  for (int i = 0; i < 4; ++i)
    items += "<Function" + std::to_string(i) + ">x</Function" + std::to_string(i) + "><Color" +
             std::to_string(i) + ">" + colours[i] + "</Color" + std::to_string(i) +
             "><Derivative" + std::to_string(i) + ">1</Derivative" + std::to_string(i) +
             "><EquationCheck" + std::to_string(i) + ">True</EquationCheck" +
             std::to_string(i) + "><DerivativeCheck" + std::to_string(i) +
             ">False</DerivativeCheck" + std::to_string(i) + ">";
  WriteBytes(folder / "Orvane2.xml", Document("<Tracer>" + items + "</Tracer>"));
  FullCalculator calc;
  // The load result is not checked here; only the values that were read are.
  LoadState(folder / "Orvane2.xml", calc);
  const auto& s = calc.Tracer().entries;
  EXPECT_EQ(s[0].colour, 10u);          // opaque black
  EXPECT_EQ(s[1].colour, 0xFFFFFFFFu);  // not a number: -1
  EXPECT_EQ(s[2].colour, 0xFFFFFFFFu);
  EXPECT_EQ(s[3].colour, 0xFF0000FFu);
  // "True" and "False" are read into the two draw flags.
  EXPECT_TRUE(s[3].drawCurve);
  EXPECT_FALSE(s[3].drawDerivative);
}

TEST(TracerSection, AStoppedLoadKeepsWhatWasReadAndTheDefaultColours) {
  ScratchFolder folder;
  WriteBytes(folder / "Orvane2.xml",
             Document("<Tracer><Function0>x^3</Function0><Color0>255</Color0>"
                      "<Derivative0>3*x^2</Derivative0><EquationCheck0>maybe</EquationCheck0>"
                      "</Tracer>"));
  FullCalculator calc;
  // The value "maybe" stops the load at EquationCheck0, after slot 0's text, colour and derivative
  // were read.
  const LoadResult r = LoadState(folder / "Orvane2.xml", calc);
  EXPECT_FALSE(r.complete);
  const auto& s = calc.Tracer().entries;
  EXPECT_EQ(s[0].text, "x^3");
  EXPECT_EQ(s[0].derivative, "3*x^2");
  // The text and derivative read before the stop are kept, but no read colour is: slot 0's 255 is
  // gone, and each slot i holds 10*(i+1), that is 10, 20, 30 and 40.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s[static_cast<size_t>(i)].colour, 10u * (i + 1));
}

}  // namespace
}  // namespace orvane
