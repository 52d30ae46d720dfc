#pragma once
// The state file: everything the calculator keeps between runs, in one XML file of the
// user's, read once at start and written once at exit.
//
// Callers: the main window (LoadState while it is created, before the skin is loaded;
// SaveState when it closes) and orvane2-cli --state-dir DIR [--save], with
// StateFilePath(DIR). Neither call throws.
#include <filesystem>
#include <string>

#include "engine/calculator/full_calculator.h"

namespace orvane {

// The folder of the state file inside the user's application-data folder.
std::filesystem::path StateFolder(const std::filesystem::path& appDataDir);
// The state file inside that folder.
std::filesystem::path StateFilePath(const std::filesystem::path& folder);

struct LoadResult {
  bool fileFound = false;  // false: the first start; nothing to say to the user
  bool complete = false;   // every item was read
  // When not complete: the element where the reading stopped ("Memory/Pile2"; empty when
  // the file itself did not read: empty, not XML, unreadable) and why.
  std::string stoppedAt;
  std::string reason;
  // A file that did not read completely is kept under this name before anything can
  // replace it; when the copy failed, copyError says why and the path is empty.
  std::filesystem::path damagedCopy;
  std::string copyError;

  // The one message to show the user after a damaged file, or empty when all went well.
  std::string UserMessage() const;
};

// Reads `file` into `calc`, which must hold the start-up state (a new Calculator).
// Items are read in a fixed order and reading stops at the first one that fails: what was
// read before stays, everything after keeps its start-up value, and the settings fall
// back to skin "default", 10 registers, Rad, Fix, 6 decimals. A missing file is a first
// start (the same fallbacks, no message). Afterwards the calculator's captions, label and
// display follow the restored state.
LoadResult LoadState(const std::filesystem::path& file, FullCalculator& calc);

struct SaveResult {
  bool ok = false;
  std::string error;  // what failed, for a message box; the previous file is untouched
};

// Writes the state to `file` (creating its folder), replacing the previous file only once
// the new one is complete on the disk. Fails when the folder cannot be created or
// written, the disk is full, or `file` names a folder. Never changes `calc`.
SaveResult SaveState(const std::filesystem::path& file, const FullCalculator& calc);

// The file's bytes as SaveState writes them: Windows-1252 XML.
std::string StateDocumentText(const FullCalculator& calc);

}  // namespace orvane
