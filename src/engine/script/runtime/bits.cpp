// System's rotations of a Byte, Word or DWord and its arithmetic shifts right, which
// keep the sign where shr does not. The distance (1 when not given: the compiler fills
// it in) counts modulo the width, as Free Pascal's do.
#include <cstdint>

#include "engine/script/runtime/handlers.h"

namespace orvane::script {

namespace {

int64_t Distance(Args a, int bits) {
  return a[1]->i & (bits - 1);
}

template <typename U>
int64_t Rotate(Args a, bool left) {
  constexpr int bits = sizeof(U) * 8;
  auto v = static_cast<U>(a[0]->i);
  auto d = static_cast<int>(Distance(a, bits));
  if (d == 0) return v;
  int back = bits - d;
  return static_cast<U>(left ? (v << d) | (v >> back) : (v >> d) | (v << back));
}

template <typename S>
int64_t ShiftArithmetic(Args a) {
  constexpr int bits = sizeof(S) * 8;
  return static_cast<S>(static_cast<S>(a[0]->i) >> Distance(a, bits));
}

}  // namespace

void BiRolByte(Vm&, Value& d, Args a, int) {
  d.i = Rotate<uint8_t>(a, true);
}
void BiRorByte(Vm&, Value& d, Args a, int) {
  d.i = Rotate<uint8_t>(a, false);
}
void BiRolWord(Vm&, Value& d, Args a, int) {
  d.i = Rotate<uint16_t>(a, true);
}
void BiRorWord(Vm&, Value& d, Args a, int) {
  d.i = Rotate<uint16_t>(a, false);
}
void BiRolDWord(Vm&, Value& d, Args a, int) {
  d.i = Rotate<uint32_t>(a, true);
}
void BiRorDWord(Vm&, Value& d, Args a, int) {
  d.i = Rotate<uint32_t>(a, false);
}
void BiSarShortInt(Vm&, Value& d, Args a, int) {
  d.i = ShiftArithmetic<int8_t>(a);
}
void BiSarSmallInt(Vm&, Value& d, Args a, int) {
  d.i = ShiftArithmetic<int16_t>(a);
}
void BiSarLongint(Vm&, Value& d, Args a, int) {
  d.i = ShiftArithmetic<int32_t>(a);
}
void BiSarInt64(Vm&, Value& d, Args a, int) {
  d.i = ShiftArithmetic<int64_t>(a);
}

}  // namespace orvane::script
