#include "ui/programs/program_runner.h"

#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <thread>

#include "engine/programs/custom_mode.h"
#include "platform/qt_host.h"

namespace orvane::ui {

namespace {

// The box's Escape and close button stop the program too.
class RunningBox : public QDialog {
 public:
  RunningBox(QWidget* parent, std::function<void()> stop) : QDialog(parent), stop_(std::move(stop)) {}
  void reject() override { stop_(); }

 private:
  std::function<void()> stop_;
};

}  // namespace

ProgramRunner::ProgramRunner(Calculator& calc, QWidget* window)
    : QObject(window), calc_(calc), window_(window) {
  box_ = new RunningBox(window, [this] { Stop(); });
  box_->setObjectName("ProgramRunning");
  box_->setWindowTitle("Program running");
  box_->setModal(true);
  auto* layout = new QVBoxLayout(box_);
  layout->addWidget(new QLabel("The program is still running.", box_));
  stop_ = new QPushButton("Stop", box_);
  stop_->setObjectName("BStop");
  layout->addWidget(stop_);
  connect(stop_, &QPushButton::clicked, this, [this] { Stop(); });
  // Readln from the worker: the dialog is shown here while the worker waits for it.
  ProgramsOf(calc_).SetInput([this](std::string_view question) {
    if (QThread::currentThread() == thread()) return calc_.GetHost().ReadLine(question);
    std::string answer;
    QMetaObject::invokeMethod(
        this, [&] { answer = ReadLineOnWindowThread(question); }, Qt::BlockingQueuedConnection);
    return answer;
  });
}

ProgramRunner::~ProgramRunner() { ProgramsOf(calc_).SetInput(nullptr); }

std::string ProgramRunner::ReadLineOnWindowThread(std::string_view question) {
  reading_ = true;
  const std::string answer = calc_.GetHost().ReadLine(question);
  reading_ = false;
  return answer;
}

void ProgramRunner::Stop() {
  if (busy_) ProgramsOf(calc_).Interrupt();
  stop_->setEnabled(false);
}

void ProgramRunner::WorkEnded() {
  if (waiting_) waiting_->quit();
  if (box_->isVisible()) box_->done(QDialog::Accepted);
}

void ProgramRunner::Run(const std::function<void()>& work) {
  busy_ = true;
  done_ = false;
  stop_->setEnabled(true);
  // The host's timers would call into the engine from this thread: they wait.
  std::optional<platform::QtHost::Waiting> holdTimers;
  if (auto* host = dynamic_cast<platform::QtHost*>(&calc_.GetHost())) holdTimers.emplace(*host);
  std::thread worker([this, &work] {
    work();
    done_ = true;
    QMetaObject::invokeMethod(this, [this] { WorkEnded(); }, Qt::QueuedConnection);
  });
  QEventLoop loop;
  waiting_ = &loop;
  QTimer boxDue;
  boxDue.setSingleShot(true);
  connect(&boxDue, &QTimer::timeout, &loop, [&] {
    if (reading_)
      boxDue.start(kBoxDelayMs);  // not over the program's own question
    else
      loop.quit();
  });
  boxDue.start(kBoxDelayMs);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!done_) {
    box_->exec();  // modal: the other windows take no input meanwhile
    if (!done_) loop.exec(QEventLoop::ExcludeUserInputEvents);  // stopped: the end is near
  }
  waiting_ = nullptr;
  worker.join();
  busy_ = false;
}

}  // namespace orvane::ui
