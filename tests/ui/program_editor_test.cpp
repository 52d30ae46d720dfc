// The program editor and the Custom keys in the real windows: the editor's messages and
// caret, a right click that edits a key's program, and a runaway program ended by Stop,
// by Escape and by SIGTERM (which still saves).
#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/persist/program_files.h"
#include "engine/programs/program_editor.h"
#include "platform/quit_signals.h"
#include "ui/programs/program_editor_window.h"
#include "ui/programs/program_runner.h"
#include "ui/shell/state_keeper.h"
#include "window_fixture.h"

namespace orvane::ui {
namespace {

QStringList Items(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Does `act` on the editor once it is up (it is modal), then closes it with BClose.
void WhenEditorOpens(MainWindow& window, std::function<void(ProgramEditorWindow&)> act) {
  QTimer::singleShot(0, &window, [&window, act] {
    ProgramEditorWindow& editor = window.ProgramEditor();
    QTRY_VERIFY(editor.isVisible());
    act(editor);
    editor.BClose()->click();
  });
}

class ProgramWindow : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    Clicks({KeyId::B15, KeyId::BMode5});  // Custom
  }
  void Store(int n, const std::string& code, const std::string& caption = "") {
    calc.UserPrograms().Store(n, caption, SplitLines(code));
    calc.SetKeyCaptions();
    window.Refresh();
  }
};

TEST_F(ProgramWindow, EditorMessagesAndCaret) {
  ProgramEditorWindow& editor = window.ProgramEditor();
  EXPECT_EQ(editor.windowTitle(), "Function editor");
  EXPECT_EQ(editor.BClose()->toolTip(), "Close and store fonction");
  EXPECT_EQ(editor.BCompile()->text(), "Compile");
  EXPECT_EQ(editor.BExecute()->text(), "Execute");
  EXPECT_EQ(editor.SECode()->edgeColumn(), 180);

  Type(Qt::Key_4);
  Type(Qt::Key_Return);
  Type(Qt::Key_5);
  WhenEditorOpens(window, [&](ProgramEditorWindow& e) {
    e.ECaption()->setText("Twice");
    e.SECode()->setText("begin\n  X := X * 2;\n  Y := 0;\nend.");
    e.BCompile()->click();
    EXPECT_EQ(Items(e.MCompilation()), (QStringList{"Compiling", "Compiled succesfully"}));
    e.BExecute()->click();
    EXPECT_EQ(Items(e.MCompilation()),
              (QStringList{"Compiling", "Compiled succesfully", "Trying to execute",
                           "Succesfully executed"}));
    EXPECT_EQ(calc.X(), 10);  // only X comes back from an editor run
    EXPECT_EQ(calc.Y(), 4);
    e.SECode()->setText("begin\n  X := 1\nend end.");
    e.BCompile()->click();
    const QStringList failed = Items(e.MCompilation());
    ASSERT_EQ(failed.size(), 3);
    EXPECT_EQ(failed[1], "Compiling failed");
    EXPECT_TRUE(failed[2].startsWith("Line 3, column")) << failed[2].toStdString();
    e.SECode()->setText(
        "var i: Integer;\nprocedure Boom;\nbegin\n  i := 1 div i;\nend;\nbegin\n  X := 42;\n  Boom;\nend.");
    e.BExecute()->click();
    EXPECT_EQ(Items(e.MCompilation()).last(), "Division by zero at 1.");
    int line = 0, index = 0;
    e.SECode()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 3);  // the caret on the failing line
    EXPECT_EQ(calc.X(), 42);
  });
  window.Button(KeyId::B13)->customContextMenuRequested({});
  // Stored at the close: the key wears its caption, the program runs from it.
  EXPECT_EQ(calc.UserPrograms().Slot(3).caption, "Twice");
  EXPECT_EQ(calc.Face(KeyId::B13).caption, "Twice");
  EXPECT_FALSE(editor.isVisible());
}

TEST_F(ProgramWindow, RightClickAtFn2EditsProgram27) {
  Click(KeyId::B25);
  Click(KeyId::B25);
  WhenEditorOpens(window, [&](ProgramEditorWindow& e) {
    EXPECT_EQ(EditorOf(calc).program, 27);
    e.ECaption()->setText("P27");
    e.SECode()->setText("begin X := 27; end.");
  });
  window.Button(KeyId::B13)->customContextMenuRequested({});
  EXPECT_EQ(calc.Face(KeyId::B13).caption, "P27");
  Click(KeyId::B13);
  EXPECT_EQ(calc.X(), 27);
  EXPECT_EQ(window.DisplayText(), "0,000000");  // a program shows what it writes there
  // The output of a key's program waits in the message list for the editor.
  Store(27, "begin Writeln('hello'); end.", "P27");
  Click(KeyId::B13);
  WhenEditorOpens(window, [&](ProgramEditorWindow& e) {
    EXPECT_EQ(Items(e.MCompilation()).last(), "hello");
  });
  window.Button(KeyId::B13)->customContextMenuRequested({});
}

// Stop, or Escape on the box, ends a runaway program started from a key, and the window
// kept painting meanwhile.
TEST_F(ProgramWindow, StopEndsARunawayProgram) {
  Store(1, "begin X := 7; while true do ; end.");
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Stop");
    QElapsedTimer stopped;
    int paintsWhileRunning = 0;
    QTimer::singleShot(ProgramRunner::kBoxDelayMs + 200, &window, [&] {
      QDialog* box = window.Programs()->Box();
      ASSERT_TRUE(box->isVisible());
      EXPECT_EQ(box->windowTitle(), "Program running");
      window.update();
      QApplication::processEvents();
      ++paintsWhileRunning;
      stopped.start();
      if (escape)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        box->findChild<QPushButton*>("BStop")->click();
    });
    Click(KeyId::B11);
    EXPECT_LT(stopped.elapsed(), 1000);  // 100 ms on an idle machine; this one is shared
    EXPECT_EQ(paintsWhileRunning, 1);
    EXPECT_EQ(window.DisplayText(), "Execution error");
    EXPECT_EQ(calc.X(), 7);
    EXPECT_FALSE(window.Programs()->Busy());
  }
}

TEST(ProgramSignal, SigtermEndsARunawayProgramAndStillSaves) {
  QTemporaryDir folder;
  const std::filesystem::path stateFolder = folder.path().toStdString();
  FullCalculator calc;
  StateKeeper state(folder.path(), calc);
  state.Load();
  MainWindow window(calc, ORVANE_SKIN_ROOT);
  window.ApplySkin("Default");
  state.SaveOnClose(window);
  platform::QuitSignals quitSignals([&] { state.CloseFromOutside(); });
  ASSERT_TRUE(quitSignals.Active());
  window.show();
  for (KeyId k : {KeyId::B15, KeyId::BMode5}) window.Button(k)->click();
  calc.UserPrograms().Store(1, "Loop", {"begin X := 9; while true do ; end."});
  QTimer::singleShot(ProgramRunner::kBoxDelayMs + 200, [] { raise(SIGTERM); });
  window.Button(KeyId::B11)->click();
  QTRY_VERIFY(!window.isVisible());
  FullCalculator back;
  EXPECT_TRUE(LoadState(StateFilePath(stateFolder), back).complete);
  EXPECT_EQ(back.X(), 9);
  EXPECT_EQ(back.UserPrograms().Slot(1).caption, "Loop");
  std::ifstream in(ProgramFolder(stateFolder) / "F1.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(ProgramLinesFromBytes(bytes),
            (std::vector<std::string>{"begin X := 9; while true do ; end."}));
}

}  // namespace
}  // namespace orvane::ui
