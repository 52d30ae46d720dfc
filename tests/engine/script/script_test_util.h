/*
 * Gives the script tests a file reader, a sorted list of the .pas programs in the test data's
 * programs directory, and RunSource, which compiles a program, runs it only if compiling
 * succeeded, collects everything it writes and hands input lines to Readln until they run out.
 * RunResult keeps both stages apart, and the engine's error is read in every case.
 */
#pragma once
// Helpers shared by the script engine tests.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/script/script.h"

namespace script_test {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The corpus programs, sorted by name.
inline std::vector<std::filesystem::path> CorpusPrograms() {
  std::vector<std::filesystem::path> out;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(ORVANE_TEST_DATA) + "/programs"))
    if (e.path().extension() == ".pas") out.push_back(e.path());
  // Sorting makes the order of the programs the same on every run, whatever order the directory
  // listing returns.
  std::sort(out.begin(), out.end());
  return out;
}

struct RunResult {
  bool compiled = false;
  bool ran = false;
  std::string output;
  orvane::script::ScriptError error;
};

// Compiles and runs `source`, feeding `input` line by line to Readln.
inline RunResult RunSource(const std::string& source, const std::string& input = "") {
  RunResult r;
  orvane::script::Script script;
  std::istringstream in(input);
  script.SetOutput([&](const std::string& t) { r.output += t; });
  // Each call returns the next line without its newline, and nullopt once the input is used up.
  script.SetInput([&]() -> std::optional<std::string> {
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    return line;
  });
  r.compiled = script.Compile(source);
  if (r.compiled) r.ran = script.Run();
  r.error = script.Error();
  return r;
}

}  // namespace script_test
