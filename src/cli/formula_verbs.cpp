// --eval and --derive: check a formula from the command line before plotting it.
#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "cli/verbs.h"
#include "engine/formula/quillon.h"

namespace {

// Accepts a number only when from_chars uses up the whole text. A leading '+' is skipped first
// because from_chars does not take one, so "+2.5" parses while "2.5x" and "" fail.
bool ParseValue(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto r = std::from_chars(first, last, value);
  return r.ec == std::errc() && r.ptr == last;
}

}  // namespace

int RunEvalVerb(const CliArgs& args) {
  double x = 0.0;
  // Takes exactly one formula, or a formula followed by "--x VALUE"; x stays 0 when no value is
  // given. Any other shape is a usage error with status 2.
  if (!(args.size() == 1 || (args.size() == 3 && args[1] == "--x"))) {
    std::cerr << "usage: orvane2-cli --eval FORMULA [--x VALUE]\n";
    return 2;
  }
  if (args.size() == 3 && !ParseValue(args[2], x)) {
    std::cerr << "not a number: " << args[2] << "\n";
    return 2;
  }
  try {
    orvane::TQuillonN formula;
    const double value = formula.Compute(args[0], x);
    char buf[64];
    // %.17g prints enough digits for the printed value to read back as the same double.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    std::cout << buf << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

int RunDeriveVerb(const CliArgs& args) {
  if (args.size() != 1) {
    std::cerr << "usage: orvane2-cli --derive FORMULA\n";
    return 2;
  }
  try {
    orvane::TQuillonN formula;
    // The formula is differentiated with respect to x, and the resulting text is printed.
    std::cout << formula.Derivative(args[0], "x", "x") << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
