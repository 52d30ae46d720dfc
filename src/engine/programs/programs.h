#pragma once
// The user programs: 36 slots with their key captions and texts, the one script engine
// that compiles and runs them with the calculator's bindings, and where their Writeln
// and Readln go.
//
// Threads: a run may happen on a worker thread while the window's thread waits (see the
// desktop's program runner); everything here is then touched by that worker alone, except
// Interrupt(), which any thread may call.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/real.h"
#include "engine/programs/program_editor.h"
#include "engine/script/script.h"

namespace orvane {

class Calculator;

struct ProgramSlot {
  std::string caption;                            // the key's face; empty until set
  std::optional<std::vector<std::string>> lines;  // absent until edited or loaded
  bool changed = false;                           // edited in this run: its file is written
};

// How a run ended.
struct ProgramRun {
  bool compiled = false;
  bool ran = false;  // to its end, without a run-time error
  int exitCode = 0;  // what the program gave Halt
  script::ScriptError error;
};

class Programs {
 public:
  static constexpr int kCount = 36;

  Programs();
  ~Programs();
  Programs(const Programs&) = delete;
  Programs& operator=(const Programs&) = delete;

  // n from 1 to 36.
  ProgramSlot& Slot(int n) { return slots_.at(n - 1); }
  const ProgramSlot& Slot(int n) const { return slots_.at(n - 1); }
  // An edit of this run: the program exists from now on and is written at exit.
  void Store(int n, std::string caption, std::vector<std::string> lines);

  // The program editor's message list. It lives from the start, so the lines a key's
  // program writes before the editor was ever opened wait there.
  std::vector<std::string>& Messages() { return messages_; }
  const std::vector<std::string>& Messages() const { return messages_; }
  // Where a program's output goes instead of the message list (orvane2-cli: stdout).
  void SetOutput(std::function<void(std::string_view)> write) { output_ = std::move(write); }
  // Where Readln asks instead of the host (orvane2-cli: stdin, its question on stderr).
  void SetInput(std::function<std::string(std::string_view)> read) { input_ = std::move(read); }

  EditorFields& Editor() { return editor_; }

  // Stops the run in progress within milliseconds, as a run-time error. Any thread.
  void Interrupt() { interrupt_ = true; }
  bool Running() const { return running_; }

  // Compiles `source` with the calculator's bindings; Run() then runs it. The stack
  // cells X..T are filled from the calculator's snapshot before the run and the script's
  // X goes to the stack after it, also after an error.
  ProgramRun Compile(Calculator& calc, const std::string& source);
  ProgramRun Run(Calculator& calc);
  // X..T as the program left them.
  const std::array<Real, 4>& Cells() const { return cells_; }
  Real* Cell(int level) { return &cells_.at(level); }

  // ---- for the bindings ----
  void Write(std::string_view text);
  std::string ReadLine(Calculator& calc, std::string_view question);
  int RandomBelow(int count);

 private:
  void Bind(Calculator& calc);
  void FlushLine();

  std::array<ProgramSlot, kCount> slots_{};
  EditorFields editor_;
  std::vector<std::string> messages_;
  std::string partialLine_;  // Write without an end of line yet
  std::function<void(std::string_view)> output_;
  std::function<std::string(std::string_view)> input_;
  std::atomic<bool> interrupt_{false};
  std::atomic<bool> running_{false};
  std::array<Real, 4> cells_{};
  std::mt19937 random_{std::random_device{}()};
  std::unique_ptr<script::Script> script_;
  Calculator* boundTo_ = nullptr;
};

// The lines of a program as one source text, and back.
std::string JoinLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitLines(std::string_view text);

// Everything a program sees of the calculator, in the order a compile meets it.
void RegisterBindings(script::Script& script, Calculator& calc, Programs& programs);

}  // namespace orvane
