#include "cli/verbs.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  CliArgs args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "usage: orvane2-cli [--state-dir DIR] [--save] [--json] TOKEN...\n";
    return 2;
  }
  const std::string verb = args.front();
  const CliArgs rest(args.begin() + 1, args.end());
  if (verb == "--eval") return RunEvalVerb(rest);
  if (verb == "--derive") return RunDeriveVerb(rest);
  if (verb == "--run") return RunScriptVerb(rest);
  if (verb == "--dist") return RunDistVerb(rest);
  std::cerr << "unknown token: " << verb << "\n";
  return 2;
}
