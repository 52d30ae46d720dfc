// The four personal conversions through the Stat/Eco keys and the editor's logic: captions
// and hints, the rate through the host, failures that change nothing.
#include "engine/convert/personal_conversions.h"

#include "engine/convert/currencies.h"
#include "support/drive.h"
#include "support/recording_host.h"

namespace orvane::test {
namespace {

// Indexes into the currency list. The CurrencyCode checks at the end of the file tie them to USD,
// EUR, GBP and JPY.
constexpr int kUsd = 138, kEur = 42, kGbp = 16, kJpy = 61;

// Fixture for the personal conversion keys. host.rates answers rate requests keyed "FROM:TO", and
// host.calls logs every request the calculator makes.
class PersonalTest : public ::testing::Test {
 protected:
  RecordingHost host;
  // Declared after host, so host is built first; members are initialized in declaration order and
  // calc takes host.
  FullCalculator calc{host};
  Seen seen;

  // B15 opens the mode panel and BMode4 picks Stat, where B14, B24 and B34 carry the personal
  // keys.
  void StatMode() { Drive(calc, "B15 BMode4", &seen); }
  // k is the personal conversion 0 to 3; false chooses its from-currency, true its to-currency.
  // Choices take effect only on ClosePersonalEditor. The editor's events are then drained so later
  // checks see only their own.
  void Configure(int k, int from, int to) {
    OpenPersonalEditor(calc);
    ChoosePersonalCurrency(calc, k, false, from);
    ChoosePersonalCurrency(calc, k, true, to);
    ClosePersonalEditor(calc);
    calc.TakeEvents();
  }
  // Drains the event queue, so each call sees only the events raised since the last drain.
  std::vector<Event> Events() { return calc.TakeEvents(); }
};

// With Fn 0, B14 and B24 show F1 and F2. B25 switches to Fn 1, where the same keys show F3 and F4.
TEST_F(PersonalTest, UnsetKeysShowTheirNumberAndDoNothing) {
  StatMode();
  EXPECT_EQ(calc.Face(KeyId::B14).caption, "F1");
  EXPECT_EQ(calc.Face(KeyId::B14).hint, "Personal conversion 1");
  EXPECT_EQ(calc.Face(KeyId::B24).caption, "F2");
  EXPECT_EQ(calc.Face(KeyId::B34).caption, "Edit");
  EXPECT_EQ(calc.Face(KeyId::B34).hint, "Edit personal conversion");
  Drive(calc, "B25");
  EXPECT_EQ(calc.Face(KeyId::B14).caption, "F3");
  EXPECT_EQ(calc.Face(KeyId::B24).hint, "Personal conversion 4");
  Drive(calc, "10 B14 B24 B25 B25 B14 B24", &seen);  // Fn 1, then Fn 0 past the statistics keys
  EXPECT_EQ(calc.X(), 10);
  // An unset key never asks the host for a rate and writes nothing to the tape.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(TapeLines(calc).size(), 0u);
}

// The key label is built from the currency codes' first letters, and the hint from the two
// descriptions.
TEST_F(PersonalTest, AConfiguredKeyMultipliesXByTheRate) {
  StatMode();
  Configure(0, kUsd, kEur);
  EXPECT_EQ(calc.Face(KeyId::B14).caption, "U→E");
  EXPECT_EQ(calc.Face(KeyId::B14).hint, "US_Dollar to Euro");
  // No rate is cached: the key asks the host on each press.
  host.rates["USD:EUR"] = 0.92;
  // X is 10 and Y is 7, so the result is 10 × 0.92 = 9.2. Y is left unchanged and LastX takes the
  // 10.
  Drive(calc, "7 B85 10 B14", &seen);
  EXPECT_DOUBLE_EQ(static_cast<double>(calc.X()), 9.2);
  EXPECT_EQ(calc.Y(), 7);  // no lift, no drop
  EXPECT_EQ(calc.State().lastX, 10);
  const auto tape = TapeLines(calc);
  ASSERT_GE(tape.size(), 2u);
  // The tape gets an operand line labelled with the key's Fn name, then the total.
  EXPECT_EQ(tape[tape.size() - 2], Operand("10", "F1"));
  EXPECT_EQ(tape.back(), Total("9,2"));
  // Every press asks again.
  Drive(calc, "B14");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"ExchangeRate USD EUR", "ExchangeRate USD EUR"}));
}

// Conversions 2 and 3 sit on B14 and B24 only after B25 switches to Fn 1.
TEST_F(PersonalTest, TheThirdAndFourthLiveAtFnOne) {
  StatMode();
  Configure(2, kGbp, kJpy);
  Configure(3, kJpy, kUsd);
  EXPECT_EQ(calc.Face(KeyId::B14).caption, "F1");
  Drive(calc, "B25");
  EXPECT_EQ(calc.Face(KeyId::B14).caption, "G→J");
  EXPECT_EQ(calc.Face(KeyId::B24).caption, "J→U");
  EXPECT_EQ(calc.Face(KeyId::B24).hint, "Japanese_Yen to US_Dollar");
  host.rates["JPY:USD"] = 0.0067;
  // 1000 × 0.0067 = 6.7, and the tape's first line names the key F4.
  Drive(calc, "1000 B24");
  EXPECT_DOUBLE_EQ(static_cast<double>(calc.X()), 6.7);
  EXPECT_EQ(TapeLines(calc).front(), Operand("1000", "F4"));
}

// A rate that cannot be had: the host's sentence in a box and the stack unchanged. As a
// quick currency key does, the key has saved LastX and written its operand line first.
TEST_F(PersonalTest, AFailedRateLeavesTheStack) {
  StatMode();
  Configure(0, kUsd, kEur);
  // Builds X = 5, Y = 4, Z = 3 with no rate set for USD:EUR.
  Drive(calc, "3 B85 4 B85 5");
  const auto tape = TapeLines(calc);
  calc.Press(KeyId::B14);
  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::ErrorBox);
  EXPECT_EQ(events[0].text, "No rate for USD:EUR");
  EXPECT_EQ(calc.X(), 5);
  EXPECT_EQ(calc.Y(), 4);
  // LastX was saved before the host failed.
  EXPECT_EQ(calc.State().lastX, 5);
  auto withOperand = tape;
  withOperand.push_back(Operand("5", "F1"));
  EXPECT_EQ(TapeLines(calc), withOperand);
  // The entry ended: the next digit starts a new number.
  Drive(calc, "6");
  EXPECT_EQ(calc.Y(), 5);
}

TEST_F(PersonalTest, AnOverflowingProductIsShownAsOverflow) {
  StatMode();
  Configure(0, kUsd, kEur);
  host.rates["USD:EUR"] = 1E300;
  // Writes X directly, so the product 1E4900 × 1E300 = 1E5200 goes past the calculator's range.
  // The key reports Overflow and leaves X as it was.
  EditState(calc, [](CalcState& s) { s.stack[0] = 1E4900L; });
  Drive(calc, "B14", &seen);
  EXPECT_EQ(seen.messages, std::vector<std::string>{"Overflow"});
  EXPECT_EQ(calc.X(), 1E4900L);
}

// The editor stages choices in editFrom/editTo and copies them into from/to only on close.
TEST_F(PersonalTest, TheEditorTakesChoicesOnlyOnClose) {
  StatMode();
  Configure(0, kUsd, kEur);
  Drive(calc, "B34", &seen);
  EXPECT_EQ(seen.events.back().kind, EventKind::OpenPersonalConversion);
  ChoosePersonalCurrency(calc, 0, false, kGbp);
  EXPECT_EQ(calc.Face(KeyId::B14).caption, "U→E");  // not yet
  // Closed by other means: the stored choice stays, the box keeps the user's selection.
  OpenPersonalEditor(calc);
  // editFrom still holds the staged GBP while from still holds the committed USD.
  EXPECT_EQ(calc.Personal().editFrom[0], kGbp);
  EXPECT_EQ(calc.Personal().from[0], kUsd);
  ClosePersonalEditor(calc);
  EXPECT_EQ(calc.Face(KeyId::B14).caption, "G→E");
  EXPECT_EQ(calc.Face(KeyId::B14).hint, "British_Pound to Euro");
}

TEST_F(PersonalTest, ResetAndCloseUnsetsAll) {
  StatMode();
  Configure(0, kUsd, kEur);
  Configure(3, kEur, kUsd);
  OpenPersonalEditor(calc);
  // Reset clears the staged choices; the close then commits all four as unset.
  ResetPersonalEditor(calc);
  ClosePersonalEditor(calc);
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(PersonalIsSet(calc.Personal(), k));
  EXPECT_EQ(calc.Face(KeyId::B14).caption, "F1");
}

TEST_F(PersonalTest, OneSideChosenCountsAsUnsetButIsKept) {
  StatMode();
  OpenPersonalEditor(calc);
  ChoosePersonalCurrency(calc, 1, false, kUsd);
  ClosePersonalEditor(calc);
  EXPECT_EQ(calc.Personal().from[1], kUsd);
  // -1 marks a side with no currency. One side set is kept but counts as unset, so the key stays
  // F2 and never asks the host.
  EXPECT_EQ(calc.Personal().to[1], -1);
  EXPECT_EQ(calc.Face(KeyId::B24).caption, "F2");
  Drive(calc, "5 B24");
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(PersonalTest, WithdrawnCurrenciesCannotBeChosen) {
  OpenPersonalEditor(calc);
  // Indexes past 146 and negative ones are refused and leave the staged choice at -1. Index 150
  // still has the code TRY but cannot be chosen.
  for (int index : {147, 148, 149, 150, -2}) {
    ChoosePersonalCurrency(calc, 0, false, index);
    EXPECT_EQ(calc.Personal().editFrom[0], -1) << index;
  }
  EXPECT_EQ(CurrencyItemText(146), "YER Yemen_Riyal");
  EXPECT_EQ(CurrencyItemText(0), "AFA Afghanistan_Afghani");
  EXPECT_EQ(CurrencyCode(150), "TRY");
  EXPECT_EQ(CurrencyCode(138), "USD");
  EXPECT_EQ(CurrencyCode(16), "GBP");
  EXPECT_EQ(CurrencyCode(42), "EUR");
  EXPECT_EQ(CurrencyCode(61), "JPY");
  EXPECT_EQ(CurrencyDescription(149), "Zimbabwe_Dollar");
}

}  // namespace
}  // namespace orvane::test
