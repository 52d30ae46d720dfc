/*
 * Moves the user programs between their slots in Programs and the files F1.txt onward in the
 * Functions folder. LoadProgramFiles reads each file that exists, checks that it is text and
 * decodes it into lines, noting every file it leaves alone. SaveProgramFiles writes only the slots
 * marked changed, each through ReplaceFileAtomically, and clears a mark only when its write
 * succeeded. ProgramLinesFromBytes and ProgramFileBytes are the two directions of the encoding.
 */
#include "engine/persist/program_files.h"

#include <array>
#include <system_error>

#include "engine/persist/atomic_file.h"
#include "engine/persist/windows1252.h"

namespace orvane {

namespace {

// 1 << 20 is 1048576 bytes, the 1 MiB that the skip note names.
constexpr std::uintmax_t kMaxProgramFile = 1 << 20;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::filesystem::path ProgramFile(const std::filesystem::path& stateFolder, int n) {
  return ProgramFolder(stateFolder) / ("F" + std::to_string(n) + ".txt");
}

// Control characters a text file does not hold (tab, line ends, form feed and the old
// end-of-file mark aside).
bool LooksLikeText(std::string_view bytes) {
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // A NUL byte fails too, so a UTF-16 file, whose ASCII characters each carry a zero byte, reads
    // as not text.
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A) return false;
  }
  return true;
}

// UTF-8 as Windows-1252, or nothing when a character has no byte there.
std::optional<std::string> ToWindows1252(std::string_view utf8) {
  // Built once, this table holds the UTF-8 sequence that the decoder gives for each byte 128..255,
  // so encoding runs the decoder backwards.
  static const std::array<std::string, 128> kHigh = [] {
    std::array<std::string, 128> table;
    for (int b = 0; b < 128; ++b) table[b] = Windows1252ToUtf8(std::string(1, static_cast<char>(b + 128)));
    return table;
  }();
  std::string out;
  for (size_t k = 0; k < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[k]);
    if (lead < 0x80) {
      out += utf8[k++];
      continue;
    }
    bool found = false;
    // Each non-ASCII character is matched against the sequences in byte order, and the first one
    // that prefixes the rest of the text wins; when none matches, the text must be saved as UTF-8.
    for (int b = 0; b < 128 && !found; ++b) {
      const std::string& seq = kHigh[b];
      if (utf8.substr(k, seq.size()) == seq) {
        out += static_cast<char>(b + 128);
        k += seq.size();
        found = true;
      }
    }
    if (!found) return std::nullopt;
  }
  return out;
}

}  // namespace

std::filesystem::path ProgramFolder(const std::filesystem::path& stateFolder) {
  return stateFolder / "Functions";
}

std::optional<std::vector<std::string>> ProgramLinesFromBytes(std::string_view bytes) {
  if (!LooksLikeText(bytes)) return std::nullopt;
  std::string text;
  // The bytes count as UTF-8 only when ValidUtf8 returns them unchanged; anything else is read as
  // Windows-1252.
  if (bytes.starts_with(kBom))
    text = ValidUtf8(bytes.substr(kBom.size()));
  else if (ValidUtf8(bytes) == bytes)
    text = bytes;
  else
    text = Windows1252ToUtf8(bytes);
  return SplitLines(text);
}

std::string ProgramFileBytes(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last one included, ends with CR LF.
  for (const std::string& line : lines) text += line + "\r\n";
  if (auto ansi = ToWindows1252(text)) return *ansi;
  return std::string(kBom) + text;
}

std::string LoadProgramFiles(const std::filesystem::path& stateFolder, Programs& programs) {
  std::string skipped;
  for (int n = 1; n <= Programs::kCount; ++n) {
    const std::filesystem::path file = ProgramFile(stateFolder, n);
    std::error_code ec;
    // When the file's status cannot be read, exists with an error code gives false, so such a file
    // is passed over without a note.
    if (!std::filesystem::exists(file, ec)) continue;
    std::string bytes;
    std::string why = ReadRegularFile(file, kMaxProgramFile, bytes);
    std::optional<std::vector<std::string>> lines;
    if (why.empty()) {
      lines = ProgramLinesFromBytes(bytes);
      if (!lines) why = "it is not text";
    } else if (why.find("large") != std::string::npos) {
      why = "it is over 1 MiB";
    }
    if (!why.empty()) {
      skipped += "\n" + file.filename().string() + ": " + why;
      continue;
    }
    // Only a file that read and decoded reaches its slot; a skipped file leaves its slot as it
    // was.
    programs.Slot(n).lines = std::move(lines);
  }
  if (skipped.empty()) return {};
  return "These program files were not loaded and are left as they are:" + skipped;
}

std::string SaveProgramFiles(const std::filesystem::path& stateFolder, Programs& programs) {
  bool any = false;
  // When nothing changed, no folder is made.
  for (int n = 1; n <= Programs::kCount; ++n) any = any || programs.Slot(n).changed;
  if (!any) return {};
  std::error_code ec;
  std::filesystem::create_directories(ProgramFolder(stateFolder), ec);
  if (ec) return "The folder " + ProgramFolder(stateFolder).string() + " cannot be made (" + ec.message() + ").";
  std::string failed;
  for (int n = 1; n <= Programs::kCount; ++n) {
    ProgramSlot& slot = programs.Slot(n);
    // A changed slot with no lines is not written and keeps its mark.
    if (!slot.changed || !slot.lines) continue;
    const std::filesystem::path file = ProgramFile(stateFolder, n);
    std::string error = ReplaceFileAtomically(file, ProgramFileBytes(*slot.lines));
    if (error.empty())
      slot.changed = false;
    else
      failed += (failed.empty() ? "" : "\n") + file.string() + ": " + error;
  }
  return failed;
}

}  // namespace orvane
