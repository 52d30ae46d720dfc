#pragma once
// The real main window on a fresh calculator, clicked and typed at as a user does.
#include <gtest/gtest.h>

#include <QTest>

#include "engine/calculator/full_calculator.h"
#include "ui/shell/main_window.h"

namespace orvane::ui {

class Window : public ::testing::Test {
 protected:
  FullCalculator calc;
  MainWindow window{calc, ORVANE_SKIN_ROOT};
  void SetUp() override {
    window.ApplySkin("Default");
    window.show();
  }
  void Click(KeyId k) {
    SkinButton* b = window.Button(k);
    ASSERT_NE(b, nullptr) << KeyName(k);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void Clicks(std::initializer_list<KeyId> keys) {
    for (KeyId k : keys) Click(k);
  }
  void Type(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&window, key, mods);
  }
};

}  // namespace orvane::ui
