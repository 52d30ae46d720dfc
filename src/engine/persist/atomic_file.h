#pragma once
// The state file on the disk: read only when it is a regular file, replaced so that a
// crash or a full disk never leaves it half written, and dated files kept beside it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

// Reads `file` into `bytes` when it is a regular file (symbolic links followed) of at
// most `maxSize` bytes; a named pipe or a device is refused without waiting on it.
// Returns an empty text on success, else why not, for the user: "it is a folder", "it is
// not a regular file", "it is far too large for a state file", "it cannot be opened
// (Permission denied)", "it cannot be read (...)".
std::string ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxSize,
                            std::string& bytes);

// Writes `bytes` to a new file beside `file`, flushes it to the disk and renames it over
// `file`: at every moment `file` holds either all of its old content or all of the new.
// A symbolic link is written through (its target is replaced, the link stays) and the
// permissions of the file replaced are kept. Temporary files that an interrupted save left
// behind are removed. The folder must exist. Returns an empty text on success, else what
// failed (the temporary file is then removed and `file` is untouched).
std::string ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// A name beside `file` that nothing has yet: "<stem>-<word>-YYYYMMDD-HHMMSS<ext>", with
// "-2", "-3" ... when that is taken; empty when every one is.
std::filesystem::path DatedSibling(const std::filesystem::path& file, std::string_view word);

// Keeps `bytes`, the content read from `file`, as "<stem>-damaged-YYYYMMDD-HHMMSS-<tag><ext>"
// beside it, with the permissions of `file`; `tag` names the content, so the same damage
// is kept once however many times it is read (the copy already there is returned). On
// failure (a full disk) nothing is left behind: an empty path, and `error` says why.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& file, std::string_view bytes,
                                      std::string& error);

}  // namespace orvane
