#include "cli/verbs.h"

#include <iostream>

int RunScriptVerb(const CliArgs&) {
  std::cerr << "not available yet\n";
  return 2;
}

