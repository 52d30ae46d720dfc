/*
 * Reads and writes the CLI's state folder: the state file and the user's program files. Each call
 * tries both parts even when the first fails, and joins their messages with newlines.
 */
#include "cli/state_io.h"

#include <filesystem>
#include <system_error>

#include "engine/persist/program_files.h"
#include "engine/persist/state_file.h"

namespace orvane::cli {

bool LoadCalculatorState(const std::string& dir, FullCalculator& calc, LoadResult& loaded,
                         std::string& message) {
  std::error_code ec;
  // A missing folder is fine here; only a path that exists and is not a folder stops the load.
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    message = "--state-dir: " + dir + " is not a folder";
    return false;
  }
  loaded = LoadState(StateFilePath(dir), calc);
  message = loaded.UserMessage();
  // The programs load beside a damaged state file too.
  const std::string programs = LoadProgramFiles(dir, calc.UserPrograms());
  if (!programs.empty()) message += (message.empty() ? "" : "\n") + programs;
  return true;
}

bool SaveCalculatorState(const std::string& dir, FullCalculator& calc,
                         const LoadResult& loaded, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  SaveResult r = SaveState(StateFilePath(dir), calc, loaded);
  error = r.error;
  const std::string programs = SaveProgramFiles(dir, calc.UserPrograms());
  if (!programs.empty()) error += (error.empty() ? "" : "\n") + programs;
  // The save succeeds only when the state file was written and the program files reported nothing.
  return r.ok && programs.empty();
}

}  // namespace orvane::cli
