#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "cli/verbs.h"
#include "engine/script/script.h"

namespace {

std::atomic<bool> interrupted{false};

void Interrupt(int) {
  interrupted = true;
}

}  // namespace

// --run FILE: compiles and runs a program; Writeln goes to stdout, Readln reads stdin.
int RunScriptVerb(const CliArgs& args) {
  if (args.size() != 1) {
    std::cerr << "usage: orvane2-cli --run FILE\n";
    return 2;
  }
  std::error_code ec;
  std::ifstream in(args[0], std::ios::binary);
  if (!in || std::filesystem::is_directory(args[0], ec)) {
    std::cerr << "cannot read " << args[0] << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  orvane::script::Script script;
  // At a terminal each text shows at once; into a pipe or file it is buffered (std::cin is
  // tied to std::cout, so a prompt still shows before Readln waits).
  const bool terminal = ::isatty(STDOUT_FILENO) != 0;
  script.SetOutput([terminal](const std::string& s) {
    std::cout << s;
    if (terminal) std::cout.flush();
  });
  script.SetInput([]() -> std::optional<std::string> {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  });
  // Ctrl+C ends a runaway program as an interrupted run, with its output so far and the
  // place it had reached; a second Ctrl+C kills the process as usual.
  struct sigaction action {};
  action.sa_handler = Interrupt;
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  script.SetInterruptFlag(&interrupted);
  if (!script.Compile(text.str()) || !script.Run()) {
    std::cout.flush();
    std::cerr << script.Error().Text() << "\n";
    return 1;
  }
  std::cout.flush();
  return script.ExitCode() & 0xFF;  // Halt(n) is the exit status, as of a compiled program
}
