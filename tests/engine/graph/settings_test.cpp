// The settings dialog's take-over rules.
#include <gtest/gtest.h>

#include "engine/graph/function_settings.h"

namespace orvane::graph {
namespace {

// Slot 3 is given a derivative before the form is shown. This proves that take-over leaves an
// empty slot's stored derivative untouched while forming new derivatives for the filled slots.
TEST(Settings, TakeOverFormsDerivativesAndClearsEmptySlots) {
  TracerFunctions functions;
  functions.entries[3].derivative = "old";
  SettingsForm form = ShowSettings(functions);
  EXPECT_EQ(form.colours[2], 0xFF00001Eu);  // colour 30 shown without its alpha
  // Slots 1 and 3 are empty even though their curve boxes are ticked. Slot 2 asks for no
  // derivative.
  form.equations = {"x^2", "", "sin(x)", ""};
  form.drawCurve = {true, true, true, true};
  form.drawDerivative = {true, true, false, true};
  // Slot 2's opaque black and slot 3's fully transparent black are stored as different colour
  // codes, checked below.
  form.colours = {0xFFFF0000, 0xFF00FF00, 0xFF000000, 0x00000000};
  form.penSize = 5;
  const TakeOverResult r = TakeOver(form, functions);
  ASSERT_TRUE(r.ok) << r.message;
  const auto& s = functions.entries;
  // Take-over forms the derivative of slot 0 itself; the form carries no derivative text.
  EXPECT_EQ(s[0].derivative, "2*x");
  EXPECT_TRUE(s[0].drawCurve && s[0].drawDerivative);
  EXPECT_FALSE(s[1].drawCurve || s[1].drawDerivative);  // ticked, but empty
  EXPECT_EQ(s[2].colour, 30u);                          // opaque black
  EXPECT_EQ(s[3].colour, 40u);                          // the selector's black, any alpha
  EXPECT_EQ(s[3].derivative, "old");                    // an empty slot keeps its own
  EXPECT_EQ(functions.penSize, 5);
  EXPECT_EQ(PenSizeText(5), "Curve pen size: 5 px");
  EXPECT_EQ(ShowSettings(functions).penSize, 5);
}

// Each case names the slot that must be reported and its message. The whole TracerFunctions is
// compared with a copy taken first, so a failure in a later slot must not leave earlier slots'
// derivatives or settings written.
TEST(Settings, ABadFormulaChangesNothing) {
  const std::pair<std::array<std::string, kSlots>, std::pair<int, const char*>> cases[] = {
      {{"x", "abs(x)", "", ""}, {1, "Can't differentiate"}},
      {{"x", "x^2", "", "2+*x"}, {3, "Syntax error"}},
      {{"foo(x)", "", "", ""}, {0, "Unknown identifier"}},
  };
  for (const auto& [equations, failure] : cases) {
    TracerFunctions functions;
    const TracerFunctions before = functions;
    SettingsForm form = ShowSettings(functions);
    form.equations = equations;
    form.penSize = 1;
    const TakeOverResult r = TakeOver(form, functions);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failingSlot, failure.first);
    EXPECT_EQ(r.message, failure.second);
    EXPECT_EQ(functions, before);
  }
}

}  // namespace
}  // namespace orvane::graph
