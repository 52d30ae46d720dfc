#include "core/tape.h"

#include <algorithm>

namespace orvane {

void Tape::Append(std::string_view line) {
  if (count_ == kCapacity) {
    std::rotate(lines_.begin(), lines_.begin() + 1, lines_.end());
    --count_;
  }
  lines_[count_].assign(line.substr(0, kLineLength));
  ++count_;
  lastShown_ = count_;
}

void Tape::ScrollUp() {
  if (lastShown_ > visible_) --lastShown_;
}

void Tape::ScrollDown() {
  if (lastShown_ < count_) ++lastShown_;
}

void Tape::Clear() {
  for (auto& l : lines_) l.clear();
  count_ = 0;
  lastShown_ = 0;
}

void Tape::SetVisibleCount(int n) { visible_ = std::clamp(n, 1, kCapacity); }

std::string_view Tape::VisibleEntry(int i) const {
  int n = lastShown_ - visible_ + i;
  if (i < 1 || i > visible_ || n < 1 || n > count_) return {};
  return lines_[n - 1];
}

void Tape::Restore(const std::array<std::string, kCapacity>& lines, int count) {
  Clear();
  count = std::clamp(count, 0, kCapacity);
  for (int i = 0; i < count; ++i) lines_[i].assign(std::string_view(lines[i]).substr(0, kLineLength));
  count_ = count;
  lastShown_ = count;
}

}  // namespace orvane
