#pragma once
// The compiler's operator stack: function entries, operators and the "(" and "," markers.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::formula {

struct FTableItem;

class TFormulaStackN {
 public:
  // A user-function entry keeps its table index in the high byte.
  static constexpr std::uint16_t UserFunctionEntry(int index) {
    return static_cast<std::uint16_t>(248 | (index << 8));
  }

  explicit TFormulaStackN(const std::vector<FTableItem>* userFunctions)
      : userFunctions_(userFunctions) {
    entries_.resize(256);
  }

  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }
  void Push(std::uint16_t entry);
  std::uint16_t Top() const { return count_ == 0 ? 0 : entries_[count_ - 1]; }
  std::uint16_t Pop() { return count_ == 0 ? 0 : entries_[--count_]; }
  // Pops the top entry and appends the code units it contributes to `out`.
  void PopEmit(std::u16string& out);

 private:
  std::vector<std::uint16_t> entries_;
  std::size_t count_ = 0;
  const std::vector<FTableItem>* userFunctions_;
};

// Binding level of an operator-stack entry (lower binds tighter); markers have none.
int EntryLevel(std::uint16_t entry);
constexpr int kMarkerLevel = 100;

}  // namespace orvane::formula
