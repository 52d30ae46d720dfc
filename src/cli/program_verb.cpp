/*
 * Connects the user programs to the command line. It parses and applies program-editor tokens and
 * right clicks, sends program Write and Readln through the terminal while keeping the written
 * lines in Observed, and runs a file's text as a Custom key would. ConnectProgramsToTerminal must
 * run before RunProgramFile so that output is captured and SIGINT reaches the running Programs.
 * The two JSON helpers read what those calls left in Observed. The signal handler shares the
 * file-scope pointer and flag with RunProgramFile.
 */
#include "cli/program_verb.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>

#include <unistd.h>

#include "engine/persist/atomic_file.h"
#include "engine/programs/custom_mode.h"
#include "engine/programs/program_editor.h"

namespace orvane::cli {

namespace {

constexpr std::string_view kEditor = "ProgramEditor.";

// Atomics, because the signal handler reads and writes them.
std::atomic<Programs*> interruptible{nullptr};
std::atomic<bool> interrupted{false};

// Marks the run as interrupted and asks the programs to stop. SA_RESETHAND restores the default
// action, so a second Ctrl+C ends the process.
void Interrupt(int) {
  interrupted = true;
  if (Programs* p = interruptible.load()) p->Interrupt();
}

// "\n" in a token stands for the end of a line.
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    // Only a backslash followed by 'n' turns into a line end: "a:=1\nWriteln(a)" becomes two
    // lines. A lone trailing backslash is kept as it is.
    if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == 'n') {
      out += '\n';
      ++k;
    } else {
      out += text[k];
    }
  }
  return out;
}

}  // namespace

// Each accepted token becomes one Program action that carries the whole token text, to be applied
// later by ApplyProgramToken. rclick: is accepted only when KeyFromName knows the key.
std::optional<std::vector<Action>> ParseProgramToken(std::string_view token) {
  auto action = [&] {
    return std::vector<Action>{{Action::Kind::Program, {}, {}, 0, std::string(token)}};
  };
  if (token.starts_with("rclick:") && KeyFromName(token.substr(7))) return action();
  if (!token.starts_with(kEditor)) return std::nullopt;
  const std::string_view rest = token.substr(kEditor.size());
  if (rest == "BCompile" || rest == "BExecute" || rest == "BClose" ||
      rest.starts_with("ECaption=") || rest.starts_with("SECode="))
    return action();
  return std::nullopt;
}

void ApplyProgramToken(Calculator& calc, const std::string& token) {
  if (token.starts_with("rclick:")) {
    // The dereference relies on the key name having already passed ParseProgramToken.
    RightClickKey(calc, *KeyFromName(std::string_view(token).substr(7)));
    return;
  }
  EditorFields& e = EditorOf(calc);
  const std::string_view rest = std::string_view(token).substr(kEditor.size());
  // The caption is stored as typed; only the code goes through Unescape.
  if (rest.starts_with("ECaption="))
    e.caption = rest.substr(9);
  else if (rest.starts_with("SECode="))
    e.code = Unescape(rest.substr(7));
  else if (rest == "BCompile")
    EditorCompile(calc);
  else if (rest == "BExecute")
    EditorExecute(calc);
  else if (rest == "BClose")
    EditorClose(calc);
}

void ConnectProgramsToTerminal(FullCalculator& calc, Observed& seen, bool echo) {
  Programs& programs = calc.UserPrograms();
  const bool terminal = ::isatty(STDOUT_FILENO) != 0;
  seen.outputEchoed = echo;
  // The lines for the JSON report; the text itself at once, so a prompt shows before
  // Readln waits.
  programs.SetOutput([&seen, echo, terminal](std::string_view text) {
    if (echo) {
      std::cout << text;
      if (terminal) std::cout.flush();
    }
    // Text builds up in outputTail until a '\n' ends the line, and a '\r' just before it is
    // dropped. Example: "a\r\nb" adds "a" to output and leaves "b" in outputTail.
    for (char ch : text) {
      if (ch != '\n') {
        seen.outputTail += ch;
        continue;
      }
      if (!seen.outputTail.empty() && seen.outputTail.back() == '\r') seen.outputTail.pop_back();
      seen.output.push_back(std::move(seen.outputTail));
      seen.outputTail.clear();
    }
  });
  // The question goes to stderr so that stdout holds only program output. At end of input, Readln
  // gets an empty string.
  programs.SetInput([](std::string_view question) {
    std::cout.flush();
    if (!question.empty()) std::cerr << question << "\n";
    std::string line;
    if (!std::getline(std::cin, line)) return std::string();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  });
  // Ctrl+C ends a runaway program as an interrupted run; a second one kills the process.
  interruptible = &programs;
  struct sigaction action {};
  action.sa_handler = Interrupt;
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
}

int RunProgramFile(FullCalculator& calc, const std::string& file, Observed& seen) {
  std::string source;
  std::error_code ec;
  // A directory, a failed read or a file over 1 << 30 bytes (1 GiB) is reported as unreadable with
  // status 2. The read's non-empty result is its error.
  if (std::filesystem::is_directory(file, ec) ||
      !ReadRegularFile(file, std::uintmax_t{1} << 30, source).empty()) {
    std::cerr << "cannot read " << file << "\n";
    return 2;
  }
  seen.programs = true;
  calc.BeginOperation();
  ProgramRun r = RunProgramText(calc, source);
  // What follows (a message, the report) starts on a line of its own.
  if (seen.outputEchoed && !seen.outputTail.empty()) std::cout << "\n";
  std::cout.flush();
  // Drains the events of the run: each beep is counted and each message becomes an error line in
  // the report.
  for (const Event& e : calc.TakeEvents()) {
    if (e.kind == EventKind::Beep) ++seen.beeps;
    if (e.kind == EventKind::Message) seen.errors.push_back(e.text);
  }
  // Checked before the compile and run results, so Ctrl+C gives 130 even when the run also ended
  // in an error.
  if (interrupted || r.error.interrupted) {
    std::cerr << r.error.Text() << "\n";
    return 130;
  }
  if (!r.compiled || !r.ran) {
    std::cerr << r.error.Text() << "\n";
    return 1;
  }
  // Exit statuses hold 0..255: Halt(256) exits 0 and Halt(-1) exits 255.
  return r.exitCode & 0xFF;
}

// Empty when no program ran, so the report then has no "output" field. Otherwise the text ends in
// ",\n" to sit before the report's last field.
std::string ProgramJsonFields(const Calculator&, const Observed& seen) {
  if (!seen.programs) return {};
  std::string o = "  \"output\": [";
  for (size_t k = 0; k < seen.output.size(); ++k)
    o += (k ? ", " : "") + JsonString(seen.output[k]);
  // A last Write without an end of line is a line of the output too.
  if (!seen.outputTail.empty()) o += (seen.output.empty() ? "" : ", ") + JsonString(seen.outputTail);
  return o + "],\n";
}

std::string ProgramEditorJson(const Calculator& calc, const Observed& seen) {
  const EditorFields& e = EditorOf(calc);
  // Empty until a program has run and the editor holds a program other than 0.
  if (!seen.programs || e.program == 0) return {};
  const std::vector<std::string>& list = ProgramsOf(calc).Messages();
  std::string o = "{\"open\": " + std::string(e.open ? "true" : "false") +
                  ", \"program\": " + std::to_string(e.program) +
                  ", \"ECaption\": " + JsonString(e.caption) +
                  ", \"SECode\": " + JsonString(e.code) + ", \"MCompilation\": [";
  for (size_t k = 0; k < list.size(); ++k) o += (k ? ", " : "") + JsonString(list[k]);
  return o + "]}";
}

}  // namespace orvane::cli
