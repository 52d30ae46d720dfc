// Random clicks and keys on the real window: every panel, the skin chooser, the stack
// viewer, the tape's menu. Whatever opens modally (a message, the menu, the print dialog)
// is closed at once, as an impatient user would. No crash, no hang; under the sanitizers
// (an ORVANE_SANITIZE build) no memory fault either. ORVANE2_RANDOM_EVENTS and
// ORVANE2_RANDOM_SEED make a longer or another run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <random>

#include "ui/shell/displays.h"
#include "ui/shell/stack_window.h"
#include "window_fixture.h"
#include "random_events.h"

namespace orvane::ui {
namespace {

class RandomUse : public Window {
 protected:
  std::mt19937 rng{static_cast<unsigned>(EnvNumber("ORVANE2_RANDOM_SEED", 12))};
  QTimer closer;

  void SetUp() override {
    Window::SetUp();
    StartClosingModals(closer);
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  QPoint SomewhereIn(const QWidget* w) {
    return {Pick(std::max(1, w->width())), Pick(std::max(1, w->height()))};
  }

  void ClickAButton() {
    QList<SkinButton*> shown;
    for (SkinButton* b : window.findChildren<SkinButton*>())
      if (b->isVisibleTo(&window) && b->isEnabled()) shown << b;
    if (shown.isEmpty()) return;
    QTest::mouseClick(shown[Pick(shown.size())], Qt::LeftButton);
  }

  void TypeAKey() {
    static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_0, {}},          {Qt::Key_1, {}},          {Qt::Key_5, {}},
        {Qt::Key_9, {}},          {Qt::Key_Period, {}},     {Qt::Key_Comma, {}},
        {Qt::Key_Plus, {}},       {Qt::Key_Minus, {}},      {Qt::Key_Asterisk, {}},
        {Qt::Key_Slash, {}},      {Qt::Key_Return, {}},     {Qt::Key_Backspace, {}},
        {Qt::Key_Escape, {}},     {Qt::Key_Space, {}},      {Qt::Key_X, {}},
        {Qt::Key_S, {}},          {Qt::Key_R, {}},          {Qt::Key_L, {}},
        {Qt::Key_A, {}},          {Qt::Key_F, {}},          {Qt::Key_I, {}},
        {Qt::Key_F1, {}},         {Qt::Key_F3, {}},         {Qt::Key_F4, {}},
        {Qt::Key_F6, {}},         {Qt::Key_F9, {}},         {Qt::Key_F12, {}},
        {Qt::Key_PageUp, {}},     {Qt::Key_PageDown, {}},   {Qt::Key_Home, {}},
        {Qt::Key_Up, {}},         {Qt::Key_Down, {}},       {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},                   {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},                   {Qt::Key_V, Qt::ControlModifier},
    };
    const auto& [key, mods] = keys[Pick(std::size(keys))];
    // Into the stack viewer now and then, when it is open: its keys are the calculator's.
    QWidget* target = &window;
    if (window.Stack() && window.Stack()->isVisible() && Pick(3) == 0) target = window.Stack();
    QTest::keyClick(target, key, mods);
  }

  void OnTheTape() {
    TapeView* tape = window.Tape();
    const QPoint at = SomewhereIn(tape);
    switch (Pick(4)) {
      case 0: QTest::mouseClick(tape, Qt::RightButton, {}, at); break;
      case 1: QTest::mouseDClick(tape, Qt::LeftButton, {}, at); break;
      case 2: QTest::mouseClick(tape, Qt::LeftButton, {}, at); break;
      default: {
        QWheelEvent wheel(at, tape->mapToGlobal(at), {}, QPoint(0, Pick(2) ? 120 : -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tape, &wheel);
      }
    }
  }

  void Elsewhere() {
    switch (Pick(4)) {
      case 0: {  // the decimals slider, also while disabled
        QSlider* s = window.DecimalsSlider();
        if (s->isVisibleTo(&window)) QTest::mouseClick(s, Qt::LeftButton, {}, SomewhereIn(s));
        break;
      }
      case 1: QTest::mouseClick(&window, Qt::LeftButton, {}, SomewhereIn(&window)); break;
      case 2:  // a paste of whatever text
        QApplication::clipboard()->setText(Pick(2) ? "12,5e3" : "not a number");
        break;
      default: QTest::mouseClick(window.Button(KeyId::B15), Qt::LeftButton); break;
    }
  }
};

TEST_F(RandomUse, ClicksAndKeysEverywhereNeverCrash) {
  const int events = EnvNumber("ORVANE2_RANDOM_EVENTS", 300);
  for (int i = 0; i < events; ++i) {
    if (!window.isVisible()) window.show();  // the Off key closed it
    switch (Pick(10)) {
      case 0: case 1: case 2: case 3: ClickAButton(); break;
      case 4: case 5: case 6: TypeAKey(); break;
      case 7: case 8: OnTheTape(); break;
      default: Elsewhere(); break;
    }
  }
  closer.stop();
  // Still a working calculator.
  window.show();
  calc.CloseOptionsPanel();
  calc.CloseSkinPanel();
  QTest::keyClick(&window, Qt::Key_Escape);
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.DisplayText().isEmpty());
}

}  // namespace
}  // namespace orvane::ui
