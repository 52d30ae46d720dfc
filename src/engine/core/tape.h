#pragma once
// The paper tape: the last 100 lines written, and the window of them in view.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class Tape {
 public:
  static constexpr int kCapacity = 100;
  static constexpr size_t kLineLength = 255;
  static constexpr int kDefaultVisible = 14;

  // Stores a line (cut to 255 characters), dropping the oldest when full, and brings the
  // newest line into view at the bottom.
  void Append(std::string_view line);
  void ScrollUp();
  void ScrollDown();
  void Clear();

  int Count() const { return count_; }
  int LastShown() const { return lastShown_; }
  int VisibleCount() const { return visible_; }
  void SetVisibleCount(int n);
  // Changes with every change of the lines, so a copy can be told from the tape cheaply.
  std::uint64_t Revision() const { return revision_; }
  // Line n, 1 = the oldest stored.
  const std::string& Line(int n) const { return (*log_)[first_ + n - 1]; }
  // Entry i of the view, 1 = the top; empty when the view reaches above line 1.
  std::string_view VisibleEntry(int i) const;

  // For the state file: replaces everything, newest line in view.
  void Restore(const std::array<std::string, kCapacity>& lines, int count);
  // A program's edit of the lines: each cut to 255 characters, the newest 100 kept, the
  // newest line in view.
  void ReplaceLines(const std::vector<std::string>& lines);
  // Undo: the lines of a copy of this tape, newest line in view.
  void RestoreLines(const Tape& copy);

 private:
  void StartLog();

  // The lines written, oldest first, shared with the tape's copies. A line is only ever
  // added at the end, so a copy (undo keeps one per step) costs a pointer, and dropping
  // the oldest line moves nothing. A tape whose copy wrote past its lines starts a log
  // of its own, and so does one whose log is full.
  std::shared_ptr<std::vector<std::string>> log_;
  std::size_t first_ = 0;  // line 1 in the log
  int count_ = 0;
  int lastShown_ = 0;
  int visible_ = kDefaultVisible;
  std::uint64_t revision_ = 0;
};

}  // namespace orvane
