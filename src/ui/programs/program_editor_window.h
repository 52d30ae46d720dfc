#pragma once
// TFProgramEditor: the program editor. Its fields and buttons forward to the engine's
// editor (engine/programs/program_editor.h); a run goes through the ProgramRunner so a
// runaway program can be stopped.
#include <QDialog>

#include "engine/core/calculator.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QsciScintilla;

namespace orvane::ui {

class ProgramRunner;

class ProgramEditorWindow : public QDialog {
  Q_OBJECT
 public:
  ProgramEditorWindow(Calculator& calc, ProgramRunner& runner, QWidget* parent = nullptr);

  // EditProgram: shows the fields the engine opened (modal) and stores them when closed.
  void ShowModal();

  QLineEdit* ECaption() const { return caption_; }
  QsciScintilla* SECode() const { return code_; }
  QListWidget* MCompilation() const { return messages_; }
  QPushButton* BCompile() const { return compile_; }
  QPushButton* BExecute() const { return execute_; }
  QPushButton* BClose() const { return close_; }

 protected:
  void done(int result) override;

 private:
  void LoadFields();
  void SaveFields();
  void ShowMessages();
  void Compile();
  void Execute();

  Calculator& calc_;
  ProgramRunner& runner_;
  QLabel* title_;
  QLineEdit* caption_;
  QsciScintilla* code_;
  QListWidget* messages_;
  QPushButton* compile_;
  QPushButton* execute_;
  QPushButton* close_;
};

}  // namespace orvane::ui
