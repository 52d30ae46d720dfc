#pragma once
// Runs a user program without freezing the desktop. The engine is touched by one thread
// at a time: the program (the whole key press or editor button) runs on a worker thread
// while this thread only paints, holds back user input and the host's timer ticks, and
// answers the program's Readln with a dialog of its own on the worker's behalf (the worker
// waits meanwhile). After half a second a "Program running" box offers Stop (Escape too).
#include <QDialog>
#include <QEventLoop>
#include <atomic>
#include <functional>

#include "engine/core/calculator.h"

class QPushButton;

namespace orvane::ui {

class ProgramRunner : public QObject {
  Q_OBJECT
 public:
  ProgramRunner(Calculator& calc, QWidget* window);
  ~ProgramRunner() override;

  // Runs `work` on a worker thread and returns when it has ended.
  void Run(const std::function<void()>& work);
  bool Busy() const { return busy_; }
  // Ends the running program as a run-time error, within milliseconds.
  void Stop();

  // The "Program running" box (for tests: it is visible while it asks).
  QDialog* Box() const { return box_; }

  static constexpr int kBoxDelayMs = 500;

 private:
  std::string ReadLineOnWindowThread(std::string_view question);
  void WorkEnded();

  Calculator& calc_;
  QWidget* window_;
  QDialog* box_;
  QPushButton* stop_;
  QEventLoop* waiting_ = nullptr;
  std::atomic<bool> done_{true};
  bool busy_ = false;
  bool reading_ = false;
};

}  // namespace orvane::ui
