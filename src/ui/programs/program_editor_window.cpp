/*
 * Builds the modal program editor and moves its caption and code between the widgets and the
 * engine's editor fields held by the calculator. Each button first writes the widgets into the
 * engine through SaveFields, then calls the engine's editor action, then refreshes the message
 * list from the engine. Loading goes the other way only when the dialog opens. Runs go through the
 * ProgramRunner, and closing is refused while a run is in progress.
 */
#include "ui/programs/program_editor_window.h"

#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/programs/custom_mode.h"
#include "engine/programs/program_editor.h"
#include "ui/programs/program_runner.h"

namespace orvane::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QFont EditorFont() {
  const QString family =
      QFontDatabase::hasFamily("Courier New") ? "Courier New" : "DejaVu Sans Mono";
  // The style hint asks Qt for a fixed-width substitute if the chosen family is missing.
  QFont font(family, 10);
  font.setStyleHint(QFont::Monospace);
  return font;
}

// White on black, with the program's words coloured by what they are.
QsciLexerPascal* PascalColours(QObject* parent, const QFont& font) {
  auto* lexer = new QsciLexerPascal(parent);
  lexer->setDefaultFont(font);
  lexer->setDefaultPaper(Qt::black);
  lexer->setDefaultColor(Qt::white);
  // Every style numbered 0 through Asm is first reset to white on black in the editor font. This
  // leaves the colour overrides below as the only differences.
  for (int style = 0; style <= QsciLexerPascal::Asm; ++style) {
    lexer->setFont(font, style);
    lexer->setPaper(Qt::black, style);
    lexer->setColor(Qt::white, style);
  }
  for (int style : {QsciLexerPascal::Comment, QsciLexerPascal::CommentParenthesis,
                    QsciLexerPascal::CommentLine})
    lexer->setColor(QColor(0, 255, 255), style);  // aqua
  lexer->setColor(QColor(0, 128, 0), QsciLexerPascal::Keyword);            // green
  lexer->setColor(QColor(255, 0, 0), QsciLexerPascal::Number);              // red
  lexer->setColor(QColor(255, 0, 0), QsciLexerPascal::HexNumber);
  lexer->setColor(QColor(255, 0, 255), QsciLexerPascal::SingleQuotedString);  // fuchsia
  lexer->setColor(QColor(255, 0, 255), QsciLexerPascal::Character);
  return lexer;
}

}  // namespace

ProgramEditorWindow::ProgramEditorWindow(Calculator& calc, ProgramRunner& runner, QWidget* parent)
    : QDialog(parent), calc_(calc), runner_(runner) {
  setObjectName("FProgramEditor");
  setWindowTitle("Function editor");
  setModal(true);
  resize(760, 560);

  title_ = new QLabel("Editor               ", this);
  title_->setObjectName("PTitle");
  close_ = new QPushButton("X", this);
  close_->setObjectName("BClose");
  close_->setToolTip("Close and store fonction");
  close_->setFixedWidth(28);
  auto* top = new QHBoxLayout;
  top->addWidget(title_, 1);
  top->addWidget(close_);

  auto* label = new QLabel("Button caption :  ", this);
  label->setObjectName("Label1");
  caption_ = new QLineEdit(this);
  caption_->setObjectName("ECaption");
  auto* captionRow = new QHBoxLayout;
  captionRow->addWidget(label);
  captionRow->addWidget(caption_, 1);

  const QFont font = EditorFont();
  code_ = new QsciScintilla(this);
  code_->setObjectName("SECode");
  code_->setUtf8(true);
  // The lexer is parented to the editor, so it is deleted along with it.
  code_->setLexer(PascalColours(code_, font));
  code_->setCaretForegroundColor(Qt::white);
  code_->setMarginType(0, QsciScintilla::NumberMargin);
  code_->setMarginLineNumbers(0, true);
  // The margin is as wide as the text "00000", which gives room for five-digit line numbers.
  code_->setMarginWidth(0, "00000");
  code_->setMarginsFont(font);
  code_->setEdgeMode(QsciScintilla::EdgeLine);
  code_->setEdgeColumn(180);
  // Lines typed in the editor end with a bare newline.
  code_->setEolMode(QsciScintilla::EolUnix);

  compile_ = new QPushButton("Compile", this);
  compile_->setObjectName("BCompile");
  execute_ = new QPushButton("Execute", this);
  execute_->setObjectName("BExecute");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(compile_);
  buttons->addWidget(execute_);
  buttons->addStretch(1);

  messages_ = new QListWidget(this);
  messages_->setObjectName("MCompilation");
  messages_->setStyleSheet("QListWidget { background: black; color: white; }");
  messages_->setFont(font);
  messages_->setMaximumHeight(130);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(captionRow);
  layout->addWidget(code_, 1);
  layout->addLayout(buttons);
  layout->addWidget(messages_);

  // The close button goes through the overridden done, so it stores the edit like every other way
  // of closing.
  connect(close_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(compile_, &QPushButton::clicked, this, [this] { Compile(); });
  connect(execute_, &QPushButton::clicked, this, [this] { Execute(); });
}

// Called only from ShowModal. While the dialog is open, only the messages and the caret are read
// back from the engine.
void ProgramEditorWindow::LoadFields() {
  const EditorFields& e = EditorOf(calc_);
  caption_->setText(Q(e.caption));
  code_->setText(Q(e.code));
  ShowMessages();
}

void ProgramEditorWindow::SaveFields() {
  EditorFields& e = EditorOf(calc_);
  e.caption = caption_->text().toStdString();
  e.code = code_->text().toStdString();
}

void ProgramEditorWindow::ShowMessages() {
  messages_->clear();
  for (const std::string& line : ProgramsOf(calc_).Messages()) messages_->addItem(Q(line));
  messages_->scrollToBottom();
}

void ProgramEditorWindow::ShowModal() {
  LoadFields();
  exec();
}

// Saving first makes the engine compile exactly the text on screen.
void ProgramEditorWindow::Compile() {
  SaveFields();
  EditorCompile(calc_);
  ShowMessages();
}

void ProgramEditorWindow::Execute() {
  SaveFields();
  // Run returns only after the work has ended, so the messages and caret read below reflect the
  // finished run.
  runner_.Run([this] { EditorExecute(calc_); });
  ShowMessages();
  const EditorFields& e = EditorOf(calc_);
  // The engine's caret is 1-based, and 0 means no position. For example, caretLine 3 with
  // caretColumn 0 puts the cursor at line index 2, column 0, because the column is clamped to 0.
  if (e.caretLine > 0) {
    code_->setCursorPosition(e.caretLine - 1, std::max(e.caretColumn - 1, 0));
    code_->setFocus();
  }
}

// Every way of closing stores the edit.
void ProgramEditorWindow::done(int result) {
  // Returning here skips QDialog::done, so the dialog stays open and the engine's editor is
  // neither saved nor closed.
  if (runner_.Busy()) return;  // the run ends first
  SaveFields();
  // The engine closes its editor only after receiving the final text.
  EditorClose(calc_);
  QDialog::done(result);
}

}  // namespace orvane::ui
