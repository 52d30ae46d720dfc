// Every window a user opens from the keypad paints whole. With ORVANE_SHOTS_DIR set, each
// is also saved there as a PNG for a look by eye; QT_SCALE_FACTOR=2 gives the 2x pictures:
//   ORVANE_SHOTS_DIR=/tmp/shots QT_SCALE_FACTOR=2 build/tests/test_ui --gtest_filter='Shots*'
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <functional>

#include "engine/calculator/key_tables_html.h"
#include "ui/shell/help_window.h"
#include "ui/programs/program_editor_window.h"
#include "ui/stats/statistic_window.h"
#include "ui/tracer/tracer_window.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

class Shots : public Window {
 protected:
  // A picture of `w` as it is on the screen, kept when pictures are asked for.
  void Shot(QWidget* w, const QString& name) {
    ASSERT_NE(w, nullptr) << name.toStdString();
    QApplication::processEvents();
    const QImage image = w->grab().toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_GE(image.width(), 100) << name.toStdString();
    EXPECT_GE(image.height(), 60) << name.toStdString();
    // Not one flat colour: something was painted.
    const QRgb corner = image.pixel(image.width() / 2, image.height() / 2);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 7)
      for (int x = 0; x < image.width() && !varied; x += 7) varied = image.pixel(x, y) != corner;
    EXPECT_TRUE(varied) << name.toStdString();
    const QString dir = qEnvironmentVariable("ORVANE_SHOTS_DIR");
    if (!dir.isEmpty()) {
      QDir().mkpath(dir);
      image.save(dir + "/" + name + ".png");
    }
  }
  // The modal window `open` shows: `prepare`d, pictured, then closed.
  void ModalShot(const std::function<void()>& open, const QString& name,
                 const std::function<void()>& prepare = {}) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (prepare) prepare();
      Shot(modal, name);
      seen = true;
      if (modal) modal->close();
    });
    open();
    EXPECT_TRUE(seen) << name.toStdString();
  }
  QWidget* TopLevel(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
  }
};

TEST_F(Shots, ScientificAtFnOne) {
  Click(KeyId::B25);
  Shot(&window, "scientific_fn1");
}

TEST_F(Shots, FinanceEditors) {
  Clicks({KeyId::B15, KeyId::BMode2, KeyId::B24});
  Shot(TopLevel("Time Value of Money"), "finance_tvm");
  Clicks({KeyId::B25, KeyId::B24});
  Shot(TopLevel("Cash Flow"), "finance_cash_flow");
  Clicks({KeyId::B25, KeyId::B24});
  Shot(TopLevel("Margin"), "finance_margin");
}

TEST_F(Shots, StatisticsWindowAndDataEditor) {
  const std::vector<Real> xs{2000, 2001, 2002, 2003, 2004}, ys{1.5, 2.25, 3.5, 3.75, 5.5};
  calc.Statistics().Replace(xs, ys);
  Clicks({KeyId::B15, KeyId::BMode4, KeyId::B25, KeyId::B25, KeyId::B31});
  QWidget* stats = window.Statistics();
  Shot(stats, "statistics_regression");
}

TEST_F(Shots, ConvertPanelAndPersonalConversions) {
  Clicks({KeyId::B15, KeyId::BMode6});
  Shot(&window, "convert_panel");
  Click(KeyId::BCloseConvert);
  Clicks({KeyId::B15, KeyId::BMode4, KeyId::B34});
  QWidget* personal = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != &window && w->windowTitle().contains("onversion")) personal = w;
  Shot(personal, "personal_conversions");
}

TEST_F(Shots, ProgramEditorAndTracer) {
  Clicks({KeyId::B15, KeyId::BMode5});  // Custom
  // A coloured program and the message of its run-time error, the caret on its line.
  ModalShot([this] { window.Button(KeyId::B11)->customContextMenuRequested({}); },
            "program_editor", [this] {
              ProgramEditorWindow& e = window.ProgramEditor();
              e.ECaption()->setText("Half");
              e.SECode()->setText(
                  "{ Halves X, and fails on purpose }\nvar i: Integer;\nbegin\n"
                  "  X := X / 2;  // half\n  i := 0;\n  Writeln('i = ', i);\n"
                  "  X := 1 div i;\nend.");
              e.BExecute()->click();
            });
  window.SetTracerFunctions(&calc.Tracer());  // as the program does
  calc.Tracer().entries[0].text = "sin(x)";
  calc.Tracer().entries[0].drawCurve = true;
  Clicks({KeyId::B15, KeyId::BMode1, KeyId::B25});  // Scientific at Fn 1
  ModalShot([this] { Click(KeyId::B81); }, "tracer");
  // Opened at the size it made itself, plot and all, not shrunk to its controls.
  ASSERT_NE(window.Tracer(), nullptr);
  EXPECT_GE(window.Tracer()->height(), 400);
}

TEST_F(Shots, HelpWindow) {
  HelpWindow help;
  help.SetGeneratedPage("function-keys.html", QString::fromStdString(KeyTablesHtml(AllModes())));
  help.ShowPage(QString(ORVANE_SKIN_ROOT) + "/../Help/index.html");
  help.resize(760, 560);
  help.show();
  Shot(&help, "help_index");
  help.Browser()->setSource(QUrl("function-keys.html"));
  Shot(&help, "help_keys");
}

}  // namespace
}  // namespace orvane::ui
