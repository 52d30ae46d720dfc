// The peer of the start-up measurement: the smallest Qt window, reporting its first paint
// the way orvane2 does (ORVANE2_STARTUP_TIME holds the launch time in ms).
#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QWidget>
#include <cstdio>

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::darkGray);
    if (reported_) return;
    reported_ = true;
    const qint64 start = qEnvironmentVariable("ORVANE2_STARTUP_TIME").toLongLong();
    std::printf("first paint %lld ms\n", QDateTime::currentMSecsSinceEpoch() - start);
    std::fflush(stdout);
  }

 private:
  bool reported_ = false;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window w;
  w.resize(380, 720);
  w.show();
  return app.exec();
}
