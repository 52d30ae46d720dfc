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
  // The file could be neither read whole nor kept: the saves of this run must leave it as
  // it is (SaveState then writes beside it).
  bool leaveInPlace = false;

  // The one message to show the user after a damaged file, or empty when all went well.
  std::string UserMessage() const;
};

// Reads `file` into `calc`, which must hold the start-up state (a new Calculator).
// Only a regular file is read, and never waited on. Items are read in a fixed order and
// reading stops at the first one that does not read: what was read before stays,
// everything after keeps its start-up value, and the settings fall back to skin
// "default", 10 registers, Rad, Fix, 6 decimals. An item that reads but holds what the
// calculator cannot (text that is not text) is mended on its own without stopping. A
// missing file is a first start (the same fallbacks, no message). Afterwards the
// calculator's captions, label and display follow the restored state; the display shows
// X, whatever text the file holds for it.
LoadResult LoadState(const std::filesystem::path& file, FullCalculator& calc);

struct SaveResult {
  bool ok = false;
  std::string error;  // what failed, for a message box; the previous file is untouched
  // Where the state went when not into the file itself (see `loaded`, SaveStateBeside).
  std::filesystem::path savedAs;
};

// Writes the state to `file` (creating its folder), replacing the previous file only once
// the new one is complete on the disk; through a symbolic link to its target, keeping the
// file's permissions. Fails when the folder cannot be created or written, the disk is
// full, or `file` names a folder. When `loaded` (this run's load) says the file must be
// left in place, the state goes to a dated file beside it instead (savedAs). Never changes
// `calc`.
SaveResult SaveState(const std::filesystem::path& file, const FullCalculator& calc,
                     const LoadResult& loaded = {});

// Writes the state to a new dated file beside `file` ("Orvane2-unsaved-YYYYMMDD-HHMMSS.xml"),
// for when `file` cannot be written and no one can be asked what to do.
SaveResult SaveStateBeside(const std::filesystem::path& file, const FullCalculator& calc);

// The file's bytes as SaveState writes them: Windows-1252 XML.
std::string StateDocumentText(const FullCalculator& calc);

}  // namespace orvane
