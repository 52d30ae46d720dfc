#pragma once
// Replacing a file so that a crash or a full disk never leaves it half written.
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

// Writes `bytes` to a new file beside `file`, flushes it to the disk and renames it over
// `file`: at every moment `file` holds either all of its old content or all of the new.
// The folder must exist. Returns an empty text on success, else what failed (the
// temporary file is then removed and `file` is untouched).
std::string ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Copies `file` to "<stem>-damaged-YYYYMMDD-HHMMSS<ext>" in the same folder (with "-2",
// "-3" ... when that name is taken) and returns the copy's path; on failure an empty path
// and `error` says why.
std::filesystem::path KeepDatedCopy(const std::filesystem::path& file, std::string& error);

}  // namespace orvane
