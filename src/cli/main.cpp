// orvane2-cli: the calculator without a window. Keys in, display, stack and tape out.
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>

#include "engine/calculator/full_calculator.h"
#include "cli/convert_cli.h"
#include "cli/program_verb.h"
#include "cli/rate_service.h"
#include "cli/session.h"
#include "cli/state_io.h"
#include "cli/stats_verbs.h"
#include "cli/terminal_host.h"
#include "cli/verbs.h"

namespace {

// Printed by --help, by -h and by the interactive "help" line.
constexpr const char* kUsage = R"(usage: orvane2-cli [--state-dir DIR] [--save] [--json] TOKEN...
       orvane2-cli --eval FORMULA [--x VALUE]
       orvane2-cli --derive FORMULA
       orvane2-cli [--state-dir DIR] [--save] [--json] [TOKEN...] --run FILE
       orvane2-cli --dist FAMILY P1 [P2] FUNCTION [AT]
       orvane2-cli [--rate FROM:TO=R]... [--samples FILE] [TOKEN...]
                   --regression poly|power|exp [--terms M] [--at-x X] [--at-y Y] [--json]
       orvane2-cli [TOKEN...] --dist-page FAMILY [P1 [P2]] [--x X] [--q Q]
                   [--kind PDF|CDF|Survival|Hazard] [--json]
       orvane2-cli --check-update [--state-dir DIR]
       orvane2-cli --tracer [--state-dir DIR] [--json] MODE ARGS [TOKEN...]
         MODE ARGS: trace F X | root F X0 | extremum F X0 | intersect F G X0 | integral F A B
         (the tracer's result box; --json: lines, found, x, y (an integral's value),
         marker, shading and the bound fields)
       orvane2-cli --convert FAMILY FROM TO VALUE
       orvane2-cli --convert-list
       orvane2-cli --help | --version

Presses the tokens in order on a calculator (a fresh one, or the state kept in DIR) and
prints the display, the status line and the stack; with --json the whole view as JSON.
With no token, at a terminal, it reads lines of tokens until "quit".

Tokens:
  B11 .. B85        the 40 keys (row, column): B85 Enter, B74 +, B84 CE, B25 Fn, B15 Mode
  BMode1 .. BMode8  the mode panel: Scientific Finance Integer Stat/Eco Custom Convert Time
                    Complex (in Integer mode: Dec Hex Bin Float)
  BFix BSci BEng BRad BDeg BGrad BMem10 BMem100 BDSPoint BDSComma BDGSpace BDGPoint
  BDGComma BSettings BCloseConvert     the options and conversion panels
  TBDecimals=N      the decimals trackbar (0..16)
  kbd:KEY           a keyboard key: Return Backspace Escape Up Down PageUp PageDown Home
                    F1..F12 Space A..Z 0..9 + - * / . ; Ctrl+S; KP prefix for the keypad
  tape:N            a double-click on tape line N of the view (1 = top)
  type:TEXT         each character as its keyboard key (type:12.5X3 is 12.5E3)
  12.5  1.5e3       a number, typed;   + - * /  enter   the operation keys
  undo  redo        Ctrl+Z and Ctrl+Y: take back the last change, and give it again
  copy  copy:full   Ctrl+C and Ctrl+Shift+C: prints the text put on the clipboard
  paste:TEXT        Ctrl+V with TEXT on the clipboard (no blanks in a token)
  wait:MS           MS milliseconds of real time pass: the stopwatch, countdown and
                    alarm run as in the window (--json lists the sounds started)
  EditTVM.EPV=1000  types into a field of an open finance editor (B24 in Finance mode
                    opens EditTVM, EditCF, EditMargin at Fn 0, 1, 2)
  EditTVM.BPayment  presses its button; EditTVM.close closes it, storing the fields
  EditCF.SGCashFlow[2,1]=-500    types into a cell (row, column) and presses Enter
  EditCF.SGCashFlow.insert=2     inserts a row before row 2 (.delete=2 deletes it)
  ASPConvert=C:I    the Convert panel's picker: column C (0 family, 1 from, 2 to), item I
  EFInput=TEXT      the Convert panel's input field;  BFixC BEngC BSciC  its format buttons
  TBDecimalsC=N     the Convert panel's decimals trackbar (0..18)
  PersonalConversion.CB1From=I .. .CB4To=I   a currency of the personal-conversion window
                    (item I of its list, -1 for none); PersonalConversion.BREset, .BClose
  rclick:B13        a right click on a key (Custom mode: edit the key's program)
  ProgramEditor.ECaption=TEXT  ProgramEditor.SECode=TEXT ("\n" between lines)
  ProgramEditor.BCompile  ProgramEditor.BExecute  ProgramEditor.BClose

--run FILE runs FILE after the tokens as a Custom key runs its program: stdout holds only
what the program writes (with --json, the report with its "output"), Readln reads stdin.
)";

using orvane::Calculator;
using orvane::FullCalculator;
using namespace orvane::cli;

// Applies every action of every token group in order against one Observed, then prints a single
// report. That report holds the events, errors and sounds gathered across all of the tokens. It
// always returns 0.
int RunTokens(Calculator& calc, const std::vector<std::vector<Action>>& actions, bool json,
              Observed& seen) {
  for (const auto& group : actions)
    for (const Action& a : group) Apply(calc, a, seen);
  std::cout << (json ? JsonReport(calc, seen) : TextReport(calc, seen));
  return 0;
}

// Starts from a fresh Observed, so each interactive line reports only what its own tokens caused.
int RunTokens(Calculator& calc, const std::vector<std::vector<Action>>& actions, bool json) {
  Observed seen;
  return RunTokens(calc, actions, json, seen);
}

// Splits the line on whitespace and stops at the first token ParseToken refuses. For "2 enter foo
// +", bad becomes "foo" and out holds only the first two groups, which the caller throws away, so
// nothing is pressed.
bool ParseLine(const std::string& line, std::vector<std::vector<Action>>& out, std::string& bad) {
  std::istringstream in(line);
  std::string token;
  while (in >> token) {
    auto a = ParseToken(token);
    if (!a) {
      bad = token;
      return false;
    }
    out.push_back(*a);
  }
  return true;
}

int Interactive(Calculator& calc, bool json) {
  // The banner, the first view and the "> " prompt appear only when stdin is a terminal. Piped
  // lines are read silently.
  const bool tty = isatty(STDIN_FILENO);
  if (tty) std::cout << "Orvane2 — type keys (2 enter 3 +), \"help\" or \"quit\".\n";
  Observed none;
  if (tty) std::cout << TextReport(calc, none);
  std::string line;
  // The comma operator prints the prompt (at a terminal) before each getline. The loop ends at end
  // of input, or at "quit" or "exit".
  while ((tty && std::cout << "> " << std::flush), std::getline(std::cin, line)) {
    if (line == "quit" || line == "exit") break;
    if (line == "help") {
      std::cout << kUsage;
      continue;
    }
    std::vector<std::vector<Action>> actions;
    std::string bad;
    if (!ParseLine(line, actions, bad)) {
      std::cout << "unknown token: " << bad << " (nothing pressed)\n";
      continue;
    }
    // Each accepted line gets its own report, in JSON when --json was given.
    RunTokens(calc, actions, json);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CliArgs args(argv + 1, argv + argc);
  // Verbs are recognised only as the first argument. They take the remaining arguments and return
  // before any state is loaded. Anywhere else, "--eval" would fall through to ParseToken and be
  // reported as an unknown token.
  if (!args.empty()) {
    const std::string verb = args.front();
    const CliArgs rest(args.begin() + 1, args.end());
    if (verb == "--eval") return RunEvalVerb(rest);
    if (verb == "--derive") return RunDeriveVerb(rest);
    if (verb == "--dist") return RunDistVerb(rest);
#ifdef ORVANE_CLI_QT
    if (verb == "--check-update") return RunCheckUpdateVerb(rest);
#else
    if (verb == "--check-update") {
      std::cerr << "this orvane2-cli was built without Qt: it cannot check for updates\n";
      return 1;
    }
#endif
    if (verb == "--tracer") return RunTracerVerb(rest);
    if (verb == "--convert") return RunConvertVerb(rest);
    if (verb == "--convert-list") return RunConvertListVerb(rest);
  }
  std::string stateDir, samples, runFile;
  bool save = false, json = false;
  std::vector<std::vector<Action>> actions;
  TerminalHost host;
  // A statistics page prints in place of the calculator's view, after the tokens.
  std::string page;
  CliArgs pageArgs;
  // Options and tokens may be mixed. The tokens are kept in command-line order, and --help or
  // --version returns at once even after other tokens.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "orvane2-cli " << ORVANE_VERSION << "\n";
      return 0;
    } else if (a == "--json") {
      json = true;
    } else if (a == "--save") {
      save = true;
    } else if (a == "--state-dir") {
      if (i + 1 >= args.size()) {
        std::cerr << "--state-dir needs a folder\n";
        return 2;
      }
      stateDir = args[++i];
    } else if (a == "--rate" || a == "--samples") {
      if (i + 1 >= args.size()) {
        std::cerr << a << " needs a value\n";
        return 2;
      }
      std::string error;
      if (a == "--samples") {
        samples = args[++i];
      } else if (!AddRateOption(args[++i], host, error)) {
        std::cerr << error << "\n";
        return 2;
      }
    } else if (a == "--regression" || a == "--dist-page") {
      page = a;
      for (size_t j = i + 1; j < args.size(); ++j) {
        if (args[j] == "--json")
          json = true;
        else
          pageArgs.push_back(args[j]);
      }
      break;
    } else if (a == "--run") {
      if (i + 1 >= args.size()) {
        std::cerr << "--run needs a program file\n";
        return 2;
      }
      runFile = args[++i];
    } else if (auto parsed = ParseToken(a)) {
      actions.push_back(*parsed);
    } else {
      std::cerr << "unknown token: " << a << " (nothing pressed; --help lists the tokens)\n";
      return 2;
    }
  }
#ifdef ORVANE_CLI_QT
  // The rate service has to be connected before FullCalculator is built from the host.
  ConnectRateService(host, stateDir);
#endif
  FullCalculator calc(host);
  orvane::LoadResult loaded;
  // State is loaded before the samples and the keys, so both act on the saved calculator. A
  // message that comes with a successful load is printed and the run goes on.
  if (!stateDir.empty()) {
    std::string message;
    if (!LoadCalculatorState(stateDir, calc, loaded, message)) {
      std::cerr << message << "\n";
      return 1;
    }
    if (!message.empty()) std::cerr << message << "\n";
  }
  // The samples replace the data as the data editor's close does, before any key.
  if (!samples.empty()) {
    std::string error;
    if (!LoadSamplesFile(samples, calc, error)) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  Observed seen;
  // Connected before any key is applied, so programs run by tokens are captured as well. Echo is
  // off with --json, so stdout carries only the JSON report.
  ConnectProgramsToTerminal(calc, seen, !json);
  int status = 0;
  // On the page path, the keys are applied and then the page prints in place of the calculator
  // report. A failing page returns before --save is considered.
  if (!page.empty()) {
    for (const auto& group : actions)
      for (const Action& act : group) Apply(calc, act, seen);
    status = page == "--regression" ? RunRegressionPage(calc, pageArgs, json, seen)
                                    : RunDistributionPage(calc, pageArgs, json, seen);
    if (status != 0) return status;
  }
  // With no key, a person at a terminal gets the interactive calculator; a script gets
  // the state as it is.
  if (page.empty() && !runFile.empty()) {
    // The keys run before the program file. Without --json, stdout ends up holding only what the
    // program wrote.
    for (const auto& group : actions)
      for (const Action& a : group) Apply(calc, a, seen);
    status = RunProgramFile(calc, runFile, seen);
    if (json) std::cout << JsonReport(calc, seen);
    if (status == 130) return status;  // interrupted: nothing is saved
  } else if (page.empty()) {
    // Interactive only when no token was given and both stdin and stdout are terminals. Otherwise
    // RunTokens prints the report, even with no actions, which shows the loaded state.
    const bool interactive = actions.empty() && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    status = interactive ? Interactive(calc, json) : RunTokens(calc, actions, json, seen);
  }
  // Saving follows every path that reaches here, including a program's non-zero exit code. The
  // check that --state-dir was given comes only after the output has already been printed.
  if (save) {
    if (stateDir.empty()) {
      std::cerr << "--save needs --state-dir\n";
      return 2;
    }
    std::string error;
    // The result of the load is handed back to the save along with the calculator.
    if (!SaveCalculatorState(stateDir, calc, loaded, error)) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  // This is 0, or the program's Halt code, or the page's status.
  return status;
}
