#include "engine/core/tape.h"

#include <algorithm>

namespace orvane {

namespace {
// At most 255 bytes, never half of a UTF-8 character.
std::string_view CutLine(std::string_view line) {
  if (line.size() <= Tape::kLineLength) return line;
  size_t n = Tape::kLineLength;
  while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
  return line.substr(0, n);
}
}  // namespace

void Tape::Append(std::string_view line) {
  if (count_ == kCapacity) {
    std::rotate(lines_.begin(), lines_.begin() + 1, lines_.end());
    --count_;
  }
  lines_[count_].assign(CutLine(line));
  ++count_;
  lastShown_ = count_;
  ++revision_;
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
  ++revision_;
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
  for (int i = 0; i < count; ++i) lines_[i].assign(CutLine(lines[i]));
  count_ = count;
  lastShown_ = count;
  ++revision_;
}

}  // namespace orvane
