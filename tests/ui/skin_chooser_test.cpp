// The skin chooser through the real panel: Menu, Change Skin, the spinner, Apply or a way
// out; and the skin change kept in the state file at once.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "engine/calculator/full_calculator.h"
#include "ui/shell/main_window.h"
#include "ui/shell/state_keeper.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

void ClickPanel(const MainWindow& window, const char* name) {
  auto* b = window.SkinPanel()->findChild<SkinButton*>(name);
  ASSERT_NE(b, nullptr) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

// Menu, Change Skin, ▼, Apply.
void ApplyTheNextSkin(MainWindow& window) {
  QTest::mouseClick(window.Button(KeyId::B81), Qt::LeftButton);
  QTest::mouseClick(window.Button(KeyId::BChangeSkin), Qt::LeftButton);
  ASSERT_TRUE(window.SkinPanel()->isVisible());
  ClickPanel(window, "BSkinNext");
  ClickPanel(window, "BClose");
}

class SkinChooser : public Window {
 protected:
  void OpenChooser() {
    Click(KeyId::B81);
    Click(KeyId::BChangeSkin);
    ASSERT_TRUE(window.SkinPanel()->isVisible());
  }
  void ClickPanel(const char* name) { ui::ClickPanel(window, name); }
};

TEST_F(SkinChooser, ApplyingTheNextSkinLoadsIt) {
  ApplyTheNextSkin(window);
  EXPECT_FALSE(window.SkinPanel()->isVisible());
  EXPECT_FALSE(window.OptionsPanel()->isVisible());
  EXPECT_EQ(window.CurrentSkin().name, "Porcelain");
  EXPECT_EQ(calc.State().skinName, "Porcelain");
  ApplyTheNextSkin(window);  // and back round the cyclic spinner
  EXPECT_EQ(window.CurrentSkin().name, "Default");
}

// Cancel and Escape leave the chooser without a change: same skin, same X, back on the
// options panel (Escape did CE there).
TEST_F(SkinChooser, CancelAndEscapeChangeNothing) {
  Type(Qt::Key_1);
  Type(Qt::Key_2);
  OpenChooser();
  ClickPanel("BSkinNext");
  ClickPanel("BSkinCancel");
  EXPECT_FALSE(window.SkinPanel()->isVisible());
  EXPECT_TRUE(window.OptionsPanel()->isVisible());
  EXPECT_EQ(window.CurrentSkin().name, "Default");
  Click(KeyId::BChangeSkin);
  ASSERT_TRUE(window.SkinPanel()->isVisible());
  ClickPanel("BSkinNext");
  Type(Qt::Key_Escape);
  EXPECT_FALSE(window.SkinPanel()->isVisible());
  EXPECT_TRUE(window.OptionsPanel()->isVisible());
  EXPECT_EQ(window.CurrentSkin().name, "Default");
  EXPECT_EQ(calc.X(), 12);
  Type(Qt::Key_Escape);
  EXPECT_FALSE(window.OptionsPanel()->isVisible());
  EXPECT_EQ(calc.X(), 12);
}

// The program as main() joins it: a skin chosen is in the state file at once, with what
// the session did so far, and the next start comes up in it.
TEST(SkinChange, IsSavedAtOnceAndComesBackAtTheNextStart) {
  QTemporaryDir folder;
  {
    FullCalculator calc;
    StateKeeper state(folder.path(), calc);
    state.Load();
    MainWindow window(calc, ORVANE_SKIN_ROOT);
    window.ApplySkin(QString::fromStdString(calc.State().skinName));
    window.SetSaveRequest([&state] { state.SaveNow(); });
    window.show();
    for (Qt::Key k : {Qt::Key_4, Qt::Key_2, Qt::Key_Return}) QTest::keyClick(&window, k);
    ApplyTheNextSkin(window);
    ASSERT_EQ(window.CurrentSkin().name, "Porcelain");
    // The window is never closed: as if the program died here.
  }
  FullCalculator calc;
  StateKeeper state(folder.path(), calc);
  const LoadResult loaded = state.Load();
  EXPECT_TRUE(loaded.fileFound);
  EXPECT_TRUE(loaded.complete);
  EXPECT_EQ(calc.State().skinName, "Porcelain");
  EXPECT_EQ(calc.X(), 42);
  MainWindow window(calc, ORVANE_SKIN_ROOT);
  window.ApplySkin(QString::fromStdString(calc.State().skinName));
  EXPECT_EQ(window.CurrentSkin().name, "Porcelain");
}

}  // namespace
}  // namespace orvane::ui
