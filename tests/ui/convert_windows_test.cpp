// The Convert panel and the personal-conversion window on the offscreen platform: each
// widget reaches the engine, and what the engine holds is what the widgets show.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "engine/convert/convert_panel.h"
#include "engine/convert/personal_conversions.h"
#include "ui/convert/convert_panel_view.h"
#include "ui/convert/personal_conversion_window.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

class ConvertWindow : public Window {
 protected:
  // B15 then BMode6, in this order, brings up the Convert panel, as the first test checks.
  void OpenPanel() { Clicks({KeyId::B15, KeyId::BMode6}); }
  ConvertPanelView& View() { return *window.ConvertView(); }
  // Clicks the centre of the row's rectangle in the list's viewport, so the click goes through the
  // widget as a user's would. The row must already be in view.
  void Pick(int column, int row) {
    QListWidget* list = View().Column(column);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }
  // Needs exactly one exact match. A failed ASSERT returns from this helper only, without
  // clicking.
  void Choose(int column, const QString& text) {
    QListWidget* list = View().Column(column);
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // Without scrolling, a row below the visible part would have a rectangle outside the viewport.
    list->scrollToItem(found[0]);
    Pick(column, list->row(found[0]));
  }
};

// There are 16 families, the first being Acceleration with 17 units; Temperature has 5. The input
// starts at 1, which shows 33,800000 in Fahrenheit. Typing 100 shows 212, with a comma separator
// and six decimals. Closing the panel puts the result into X and the display.
TEST_F(ConvertWindow, OpensAtTheFirstFamilyAndConvertsWhatIsTyped) {
  OpenPanel();
  ASSERT_TRUE(window.ConvertPanelWidget()->isVisible());
  EXPECT_EQ(View().Column(0)->count(), 16);
  EXPECT_EQ(View().Column(0)->currentRow(), 0);
  EXPECT_EQ(View().Column(1)->count(), 17);
  EXPECT_EQ(View().FamilyLabel()->text(), "Family : Acceleration");
  EXPECT_EQ(View().Input()->text(), "1");
  Choose(0, "Temperature");
  EXPECT_EQ(View().FamilyLabel()->text(), "Family : Temperature");
  EXPECT_EQ(View().Column(1)->count(), 5);
  Choose(2, "Fahrenheit");
  EXPECT_EQ(View().Result()->text(), "33,800000");
  View().Input()->selectAll();
  QTest::keyClicks(View().Input(), "100");
  EXPECT_EQ(View().Result()->text(), "212,000000");
  EXPECT_TRUE(View().Result()->isReadOnly());
  Click(KeyId::BCloseConvert);
  EXPECT_FALSE(window.ConvertPanelWidget()->isVisible());
  EXPECT_EQ(calc.X(), 212);
  EXPECT_EQ(window.DisplayText(), "212,000000");
}

// 1 Kilobyte shows as 8 192 with a space for grouping. Format button 2 sets Sci and moves the
// `active` property onto it. At 17 decimals the result is formatted the same way FormatDisplay
// formats 8192.
TEST_F(ConvertWindow, FormatButtonsAndTrackbarSetTheCalculator) {
  OpenPanel();
  Choose(0, "Binary");
  Choose(1, "Kilobyte");
  EXPECT_EQ(View().Result()->text(), "8 192,000000");
  QTest::mouseClick(View().FormatButton(2), Qt::LeftButton);
  EXPECT_EQ(calc.State().format, NumberFormat::Sci);
  EXPECT_EQ(View().FormatButton(2)->property("active").toBool(), true);
  EXPECT_EQ(View().FormatButton(0)->property("active").toBool(), false);
  View().Decimals()->setValue(17);
  EXPECT_EQ(calc.State().decimals, 17);
  EXPECT_EQ(View().Result()->text().toStdString(), calc.FormatDisplay(8192));
}

TEST_F(ConvertWindow, TextThatIsNotANumberLeavesTheResult) {
  OpenPanel();
  Choose(0, "Distance");
  Choose(1, "Feet");
  Choose(2, "Meters");
  const QString before = View().Result()->text();
  // The message box is the window's; the engine's event is what the test sees.
  SetConvertInput(calc, "1x");
  const auto events = calc.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, "\"1x\" is not a number.");
  window.Refresh();
  EXPECT_EQ(View().Result()->text(), before);
}

TEST_F(ConvertWindow, PersonalConversionWindow) {
  Clicks({KeyId::B15, KeyId::BMode4});
  EXPECT_EQ(window.Button(KeyId::B14)->text(), "F1");
  Click(KeyId::B34);
  PersonalConversionWindow* w = window.PersonalConversion();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Edit Personal Conversion");
  // The money list has 147 entries with no selection at first, so the placeholder shows. Index 146
  // of box 3 is the last entry.
  EXPECT_EQ(w->Box(0, false)->count(), 147);
  EXPECT_EQ(w->Box(0, false)->currentIndex(), -1);
  EXPECT_EQ(w->Box(0, false)->placeholderText(), "Select money");
  EXPECT_EQ(w->Box(3, true)->itemText(146), "YER Yemen_Riyal");
  w->Box(0, false)->setCurrentIndex(138);
  w->Box(0, true)->setCurrentIndex(42);
  // Changing the boxes alone leaves the key caption unchanged; only Close stores them.
  EXPECT_EQ(window.Button(KeyId::B14)->text(), "F1");  // only Close stores
  QTest::mouseClick(w->CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(window.Button(KeyId::B14)->text(), "U→E");
  EXPECT_EQ(window.Button(KeyId::B14)->toolTip(), "US_Dollar to Euro");
  // Reopened: the same choices; Reset empties the boxes, Close stores that.
  Click(KeyId::B34);
  EXPECT_EQ(w->Box(0, true)->currentIndex(), 42);
  // Reset empties all four boxes, but the key keeps `U→E` until Close stores the empty choice and
  // restores F1.
  QTest::mouseClick(w->ResetButton(), Qt::LeftButton);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(w->Box(k, false)->currentIndex(), -1);
  EXPECT_EQ(window.Button(KeyId::B14)->text(), "U→E");
  QTest::mouseClick(w->CloseButton(), Qt::LeftButton);
  EXPECT_EQ(window.Button(KeyId::B14)->text(), "F1");
}

}  // namespace
}  // namespace orvane::ui
