/*
 * Holds the program slots and drives the one script engine. Compile binds the engine to a
 * calculator, then compiles. Run needs a compiled script and copies X..T in and X back out. Write,
 * FlushLine and ReadLine carry a program's text to its output and input.
 */
#include "engine/programs/programs.h"

#include "engine/core/calculator.h"

namespace orvane {

Programs::Programs() = default;
Programs::~Programs() = default;

void Programs::Store(int n, std::string caption, std::vector<std::string> lines) {
  ProgramSlot& slot = Slot(n);
  // Storing unchanged text does not mark the slot. A slot whose lines are absent never compares
  // equal, so its first store always marks it.
  if (slot.caption == caption && slot.lines == lines) return;
  slot.caption = std::move(caption);
  slot.lines = std::move(lines);
  slot.changed = true;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line gets its own end, the last included: {"a", "b"} becomes "a\nb\n".
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // CR-LF text splits like LF text. A final "\n" adds no empty line, so "a\nb\n" gives {"a",
    // "b"}, and empty text gives no lines.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

void Programs::Bind(Calculator& calc) {
  // Rebinding to another calculator builds a fresh engine with that calculator's bindings.
  if (boundTo_ == &calc) return;
  script_ = std::make_unique<script::Script>();
  RegisterBindings(*script_, calc, *this);
  script_->SetOutput([this](const std::string& text) { Write(text); });
  script_->SetInput([this]() -> std::optional<std::string> { return ReadLine(*boundTo_, ""); });
  script_->SetInterruptFlag(&interrupt_);
  boundTo_ = &calc;
}

ProgramRun Programs::Compile(Calculator& calc, const std::string& source) {
  Bind(calc);
  ProgramRun r;
  r.compiled = script_->Compile(source);
  if (!r.compiled) r.error = script_->Error();
  return r;
}

ProgramRun Programs::Run(Calculator& calc) {
  ProgramRun r;
  r.compiled = true;
  // Run uses script_ without binding, so Compile must have come first.
  cells_ = calc.State().snapshot;
  script_->BindVariable("Mem", calc.RegistersForProgram().data());
  running_ = true;
  r.ran = script_->Run();
  running_ = false;
  // A Stop that came as the run ended must not stop the next one.
  interrupt_ = false;
  if (!r.ran) r.error = script_->Error();
  r.exitCode = script_->ExitCode();
  FlushLine();
  calc.SetX(cells_[0]);  // after an error too: X as the program had it then
  return r;
}

void Programs::Write(std::string_view text) {
  // A set output takes all text, and nothing reaches the message list.
  if (output_) {
    output_(text);
    return;
  }
  for (char ch : text) {
    if (ch == '\n') {
      if (!partialLine_.empty() && partialLine_.back() == '\r') partialLine_.pop_back();
      messages_.push_back(std::move(partialLine_));
      partialLine_.clear();
    } else {
      partialLine_ += ch;
    }
  }
}

void Programs::FlushLine() {
  // Text written without a final end of line still shows once the run ends.
  if (partialLine_.empty()) return;
  messages_.push_back(std::move(partialLine_));
  partialLine_.clear();
}

std::string Programs::ReadLine(Calculator& calc, std::string_view question) {
  if (input_) return input_(question);
  return calc.GetHost().ReadLine(question);
}

int Programs::RandomBelow(int count) {
  // Uniform from 0 to count - 1: count 6 gives 0..5.
  return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

}  // namespace orvane
