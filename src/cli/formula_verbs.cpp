#include "cli/verbs.h"

#include <iostream>

int RunEvalVerb(const CliArgs&) {
  std::cerr << "not available yet\n";
  return 2;
}

int RunDeriveVerb(const CliArgs&) {
  std::cerr << "not available yet\n";
  return 2;
}

