#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/verbs.h"
#include "engine/script/script.h"

// --run FILE: compiles and runs a program; Writeln goes to stdout, Readln reads stdin.
int RunScriptVerb(const CliArgs& args) {
  if (args.size() != 1) {
    std::cerr << "usage: orvane2-cli --run FILE\n";
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << args[0] << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  orvane::script::Script script;
  script.SetOutput([](const std::string& s) { std::cout << s << std::flush; });
  script.SetInput([]() -> std::optional<std::string> {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  });
  if (!script.Compile(text.str()) || !script.Run()) {
    std::cout.flush();
    std::cerr << script.Error().Text() << "\n";
    return 1;
  }
  return 0;
}
