#pragma once
// The user programs' files, Functions/F1.txt .. F36.txt beside the state file: one source
// line per text line, in Windows-1252 with CR LF, or UTF-8 with a byte-order mark when a
// program holds a character Windows-1252 lacks.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/programs/programs.h"

namespace orvane {

// The folder of the program files inside the state folder.
std::filesystem::path ProgramFolder(const std::filesystem::path& stateFolder);

// A file's bytes as program lines: UTF-8 when it starts with a byte-order mark or is
// valid UTF-8, else Windows-1252; lines end with LF or CR LF. Nothing when the bytes are
// not text.
std::optional<std::vector<std::string>> ProgramLinesFromBytes(std::string_view bytes);
// The bytes a program's file gets.
std::string ProgramFileBytes(const std::vector<std::string>& lines);

// Reads every program file there is into its slot. A file over 1 MiB, not text or not
// readable is not loaded and left alone; the text returned names them (empty when all
// went well), to be shown once.
std::string LoadProgramFiles(const std::filesystem::path& stateFolder, Programs& programs);

// Writes the programs edited in this run, each replacing its file at once (a temporary
// file renamed over it), so a program edited in another editor meanwhile and not here
// survives. Returns what failed (empty when all went well); a program that failed keeps
// its mark and is tried again at the next save.
std::string SaveProgramFiles(const std::filesystem::path& stateFolder, Programs& programs);

}  // namespace orvane
