#include "cli/verbs.h"

#include <iostream>

int RunDistVerb(const CliArgs&) {
  std::cerr << "not available yet\n";
  return 2;
}

