#pragma once
// What the randomised widget tests share: their seed and event count from the environment
// (ORVANE2_RANDOM_SEED, ORVANE2_RANDOM_EVENTS), and a timer that closes, from inside their
// own loops, the modal windows and popups that random clicks open.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace orvane::ui {

inline int EnvNumber(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

inline void StartClosingModals(QTimer& closer, bool popupsToo = true) {
  closer.setInterval(2);
  QObject::connect(&closer, &QTimer::timeout, [popupsToo] {
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popupsToo) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closer.start();
}

}  // namespace orvane::ui
