#pragma once
// Shared helpers of the state file tests: a scratch folder, file bytes, key sequences.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/persist/state_file.h"
#include "support/drive.h"

namespace orvane::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("orvane-persist-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(ORVANE_TEST_DATA) / "fixtures" / name;
}

inline void Press(Calculator& calc, std::initializer_list<KeyId> keys) {
  for (KeyId k : keys) calc.Press(k);
}

// Types a number with the digit keys (digits and "." only).
inline void Type(Calculator& calc, const std::string& number) {
  for (char c : number) {
    if (c == '.')
      calc.Press(KeyId::B72);
    else
      calc.Press(kDigitKeys[c - '0']);
  }
}

// A calculator loaded from a state file, and what the load said.
struct Loaded {
  FullCalculator calc;
  LoadResult result;
};

// Loads `bytes` as the state file in `folder`.
inline void LoadBytes(const ScratchFolder& folder, const std::string& bytes, Loaded& out) {
  WriteBytes(folder / "Orvane2.xml", bytes);
  out.result = LoadState(folder / "Orvane2.xml", out.calc);
}

// The files of a folder, by name.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace orvane::test
