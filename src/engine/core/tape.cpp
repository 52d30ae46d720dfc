#include "engine/core/tape.h"

#include <algorithm>
#include <iterator>

namespace orvane {

namespace {
// At most 255 bytes, never half of a UTF-8 character.
std::string_view CutLine(std::string_view line) {
  if (line.size() <= Tape::kLineLength) return line;
  // When the byte at the cut is a UTF-8 continuation byte, the loop steps back until the cut falls
  // before a whole character.
  size_t n = Tape::kLineLength;
  while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
  return line.substr(0, n);
}
}  // namespace

void Tape::Append(std::string_view line) {
  // A log longer than first_ + count_ holds lines that a sharing copy appended; writing after them
  // would mix the two tapes.
  if (!log_ || log_->size() != first_ + count_ || log_->size() == log_->capacity())
    StartLog();
  log_->emplace_back(CutLine(line));
  if (count_ == kCapacity)
    ++first_;
  else
    ++count_;
  lastShown_ = count_;
  ++revision_;
}

void Tape::StartLog() {
  // Room for as many lines again before the next copy: one line copied per line written.
  auto log = std::make_shared<std::vector<std::string>>();
  log->reserve(2 * kCapacity);
  if (log_) {
    const auto from = log_->begin() + static_cast<std::ptrdiff_t>(first_);
    // The lines are moved only when no copy still holds the old log.
    if (log_.use_count() == 1)
      log->assign(std::make_move_iterator(from), std::make_move_iterator(from + count_));
    else
      log->assign(from, from + count_);
  }
  log_ = std::move(log);
  first_ = 0;
}

void Tape::ScrollUp() {
  if (lastShown_ > visible_) --lastShown_;
}

void Tape::ScrollDown() {
  if (lastShown_ < count_) ++lastShown_;
}

void Tape::Clear() {
  log_.reset();
  first_ = 0;
  count_ = 0;
  lastShown_ = 0;
  ++revision_;
}

void Tape::SetVisibleCount(int n) { visible_ = std::clamp(n, 1, kCapacity); }

std::string_view Tape::VisibleEntry(int i) const {
  int n = lastShown_ - visible_ + i;
  if (i < 1 || i > visible_ || n < 1 || n > count_) return {};
  return Line(n);
}

void Tape::Restore(const std::array<std::string, kCapacity>& lines, int count) {
  Clear();
  count = std::clamp(count, 0, kCapacity);
  StartLog();
  for (int i = 0; i < count; ++i) log_->emplace_back(CutLine(lines[i]));
  count_ = count;
  lastShown_ = count;
  ++revision_;
}

void Tape::ReplaceLines(const std::vector<std::string>& lines) {
  Clear();
  StartLog();
  const size_t skip = lines.size() > kCapacity ? lines.size() - kCapacity : 0;
  for (size_t i = skip; i < lines.size(); ++i) log_->emplace_back(CutLine(lines[i]));
  count_ = static_cast<int>(lines.size() - skip);
  lastShown_ = count_;
  ++revision_;
}

void Tape::RestoreLines(const Tape& copy) {
  log_ = copy.log_;
  first_ = copy.first_;
  count_ = copy.count_;
  lastShown_ = count_;
  ++revision_;
}

}  // namespace orvane
