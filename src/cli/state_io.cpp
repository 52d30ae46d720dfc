#include "cli/state_io.h"

namespace orvane::cli {

bool LoadCalculatorState(const std::string&, Calculator&, std::string& message) {
  message = "--state-dir: the state file is not available yet";
  return false;
}

bool SaveCalculatorState(const std::string&, const Calculator&, std::string& error) {
  error = "--save: the state file is not available yet";
  return false;
}

}  // namespace orvane::cli
