// --tracer MODE ...: one search of the function tracer without its window, the result box
// as it would be drawn. Settings (decimals, separator) come from the state and the key
// tokens, pressed first; F and G are taken over as the settings dialog takes them.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/session.h"
#include "cli/state_io.h"
#include "cli/terminal_host.h"
#include "cli/verbs.h"
#include "engine/graph/function_settings.h"
#include "engine/graph/function_tracer.h"

namespace {

using namespace orvane;
using namespace orvane::graph;
using orvane::cli::JsonString;

// Printed with exit status 2 whenever the arguments do not fit this shape.
constexpr const char* kTracerUsage =
    "usage: orvane2-cli --tracer [--state-dir DIR] [--json] MODE ARGS [TOKEN...]\n"
    "  MODE ARGS: trace F X | root F X0 | extremum F X0 | intersect F G X0 | integral F A B\n";

// One row per MODE: how many formulas and how many numbers follow its name, which together fix how
// many positional words the verb takes.
struct ModeArgs {
  const char* name;
  TracerMode mode;
  int formulas;  // F, or F and G
  int numbers;
};
constexpr ModeArgs kModeArgs[] = {
    {"trace", TracerMode::Trace, 1, 1},       {"root", TracerMode::Root, 1, 1},
    {"extremum", TracerMode::Extremum, 1, 1}, {"intersect", TracerMode::Intersection, 2, 1},
    {"integral", TracerMode::Integral, 1, 2},
};

// An absent value is JSON null; a present one is 17 significant digits as a quoted string.
std::string Digits17(std::optional<double> v) {
  if (!v) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", *v);
  return JsonString(buf);
}


}  // namespace

int RunTracerVerb(const CliArgs& args) {
  std::string stateDir;
  bool json = false;
  std::vector<std::string> positional;
  std::vector<std::vector<cli::Action>> keys;
  const ModeArgs* mode = nullptr;
  // --json and --state-dir may appear anywhere; the first other word must name a mode, the next
  // formulas-plus-numbers words are its arguments, and every later word must be a key token.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") {
      json = true;
    } else if (a == "--state-dir" && i + 1 < args.size()) {
      stateDir = args[++i];
    } else if (!mode) {
      for (const ModeArgs& m : kModeArgs)
        if (a == m.name) mode = &m;
      if (!mode) {
        std::cerr << kTracerUsage;
        return 2;
      }
    } else if (static_cast<int>(positional.size()) < mode->formulas + mode->numbers) {
      positional.push_back(a);
    } else if (auto parsed = cli::ParseToken(a)) {
      keys.push_back(*parsed);
    } else {
      std::cerr << "unknown token: " << a << "\n" << kTracerUsage;
      return 2;
    }
  }
  if (!mode || static_cast<int>(positional.size()) != mode->formulas + mode->numbers) {
    std::cerr << kTracerUsage;
    return 2;
  }

  cli::TerminalHost host;
  FullCalculator calc(host);
  if (!stateDir.empty()) {
    LoadResult loaded;
    std::string message;
    if (!cli::LoadCalculatorState(stateDir, calc, loaded, message)) {
      std::cerr << message << "\n";
      return 1;
    }
  }
  cli::Observed seen;
  // Key tokens are applied before the numbers are read, so a token that changes the decimals or
  // the separator changes how X or X0 is read and how the result is shown.
  for (const auto& group : keys)
    for (const cli::Action& a : group) cli::Apply(calc, a, seen);
  const int decimals = calc.State().decimals;
  const char sep = calc.State().decimalSep;

  std::vector<double> numbers;
  // For integral the numbers stay 0 and are not checked; A and B go into the tracer's fields as
  // text further down.
  for (int k = mode->formulas; k < static_cast<int>(positional.size()); ++k) {
    double v = 0;
    // Integration bounds are the fields' texts, read when the integral runs.
    if (mode->mode != TracerMode::Integral && !ReadField(positional[static_cast<size_t>(k)], sep, v)) {
      std::cerr << "not a number: " << positional[k] << "\n";
      return 2;
    }
    numbers.push_back(v);
  }

  TracerFunctions functions;
  SettingsForm form = ShowSettings(functions);
  // F, and G for intersect, fill the first equation slots and are drawn; TakeOver then checks them
  // as the settings dialog would, and a rejected formula ends the verb with status 1.
  for (int k = 0; k < mode->formulas; ++k) {
    form.equations[static_cast<size_t>(k)] = positional[static_cast<size_t>(k)];
    form.drawCurve[static_cast<size_t>(k)] = true;
  }
  const TakeOverResult taken = TakeOver(form, functions);
  if (!taken.ok) {
    std::cerr << taken.message << "\n";
    return 1;
  }
  FunctionTracer tracer(functions);
  tracer.SetNumberForm(decimals, sep);
  // The tracer's opening messages go to standard error, keeping standard output for the result.
  for (const std::string& m : tracer.Open(1000, 700)) std::cerr << m << "\n";
  tracer.SetMode(mode->mode);
  for (int k = 0; k < mode->formulas; ++k) tracer.Select(k);

  bool found = false;
  std::optional<double> x, y;
  switch (mode->mode) {
    case TracerMode::Trace:
      found = tracer.TraceAt(numbers[0]);
      break;
    case TracerMode::Integral:
      // positional[1] and positional[2] are A and B; EnterInField runs the integral, and the
      // shading being on is what counts as found.
      tracer.SetStartText(positional[1]);
      tracer.SetEndText(positional[2]);
      tracer.EnterInField();
      found = tracer.ShadingOn();
      break;
    default:
      // root, extremum and intersect search from X0; a shown marker means a point was found.
      tracer.SearchAt(numbers[0]);
      found = tracer.MarkerOn();
  }
  // An integral reports only its value, as y; the other modes report the marker's point, and when
  // nothing was found both stay null.
  if (found && mode->mode == TracerMode::Integral) {
    y = tracer.IntegralValue();
  } else if (found) {
    x = tracer.MarkerPoint().x;
    y = tracer.MarkerPoint().y;
  }
  const auto lines = tracer.Result().Lines();
  const bool integral = mode->mode == TracerMode::Integral;
  if (json) {
    std::string o = "{\n  \"lines\": [";
    for (size_t k = 0; k < lines.size(); ++k) o += (k ? ", " : "") + JsonString(lines[k]);
    o += "],\n  \"found\": " + std::string(found ? "true" : "false");
    o += ",\n  \"x\": " + Digits17(x) + ",\n  \"y\": " + Digits17(y);
    // marker is null for an integral or when nothing was found.
    o += ",\n  \"marker\": " +
         (found && !integral ? "[" + Digits17(x) + ", " + Digits17(y) + "]" : std::string("null"));
    o += ",\n  \"shading\": " + std::string(tracer.ShadingOn() ? "true" : "false");
    o += ",\n  \"fields\": [" + JsonString(tracer.StartText()) + ", " + JsonString(tracer.EndText()) + "]\n}\n";
    std::cout << o;
  } else {
    for (const std::string& line : lines) std::cout << line << "\n";
    // For an integral the text report adds the two field texts after the result lines.
    if (integral)
      std::cout << kIntStartLabel << " " << tracer.StartText() << "\n"
                << kIntEndLabel << " " << tracer.EndText() << "\n";
  }
  return 0;
}
