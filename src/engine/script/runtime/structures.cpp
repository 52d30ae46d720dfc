// Sets, dynamic arrays (SetLength, Copy, +, Insert, Delete) and the class name of an
// exception object.
#include <algorithm>

#include "engine/script/errors.h"
#include "engine/script/runtime/handlers.h"
#include "engine/script/vm/vm.h"

namespace orvane::script {

namespace {

// Sets are objects of four 64-bit words: bit k of the map is element k.
bool SetRange(int64_t& lo, int64_t& hi) {
  if (lo < 0) lo = 0;
  if (hi > 255) hi = 255;
  return lo <= hi;
}
template <typename F>
void SetCombine(Value& d, Args a, F f) {
  ArrObj* out = NewObject(a[0]->a->layout);
  for (int w = 0; w < 4; ++w) out->data[w].i = f(a[0]->a->data[w].i, a[1]->a->data[w].i);
  d.a = out;
}

// A new dynamic array of `count` elements, filled by `fill`; freed if filling fails.
template <typename Fill>
ArrObj* BuildArray(const Layout* layout, int64_t count, Fill fill) {
  ArrObj* out = nullptr;
  if (count == 0) return out;
  ResizeDynArray(out, layout, count);
  try {
    fill(out);
  } catch (...) {
    Release(out);
    throw;
  }
  return out;
}

void CopyElements(ArrObj* out, int64_t to, const ArrObj* src, int64_t from, int64_t count) {
  for (int64_t k = 0; k < count; ++k)
    CopySlot(out->data[to + k], src->data[from + k], src->layout->elemMode,
             src->layout->elemLayout);
}

}  // namespace

void BiSetLengthArr(Vm&, Value&, Args a, int) {
  // a[2] carries the element layout's address, stored by the compiler as a constant.
  ResizeDynArray(a[0]->ref->a, static_cast<const Layout*>(a[2]->p), a[1]->i);
}
void BiCopyArr(Vm&, Value& d, Args a, int) {
  ArrObj* src = a[0]->a;
  if (!src) return;
  int64_t start = std::clamp<int64_t>(a[1]->i, 0, src->length);
  int64_t count = std::clamp<int64_t>(a[2]->i, 0, src->length - start);
  if (count == 0) return;
  ArrObj* out = nullptr;
  ResizeDynArray(out, src->layout, count);
  for (int64_t k = 0; k < count; ++k)
    CopySlot(out->data[k], src->data[start + k], src->layout->elemMode, src->layout->elemLayout);
  d.a = out;
}
void BiExcClassName(Vm& vm, Value& d, Args a, int) {
  if (!a[0]->a) ThrowRun("EAccessViolation", "Access violation");
  SetStr(d, vm.ClassName(a[0]->a->data[1].i));
}
void BiSetAdd(Vm&, Value&, Args a, int) {
  int64_t lo = a[1]->i, hi = a[2]->i;
  if (!SetRange(lo, hi)) return;
  for (int64_t k = lo; k <= hi; ++k) a[0]->a->data[k >> 6].i |= int64_t{1} << (k & 63);
}
void BiSetRemove(Vm&, Value&, Args a, int) {
  int64_t k = a[1]->i;
  if (k >= 0 && k <= 255) a[0]->a->data[k >> 6].i &= ~(int64_t{1} << (k & 63));
}
void BiSetUnion(Vm&, Value& d, Args a, int) {
  SetCombine(d, a, [](int64_t x, int64_t y) { return x | y; });
}
void BiSetDiff(Vm&, Value& d, Args a, int) {
  SetCombine(d, a, [](int64_t x, int64_t y) { return x & ~y; });
}
void BiSetInter(Vm&, Value& d, Args a, int) {
  SetCombine(d, a, [](int64_t x, int64_t y) { return x & y; });
}
void BiSetIn(Vm&, Value& d, Args a, int) {
  int64_t k = a[1]->i;
  d.i = k >= 0 && k <= 255 && ((a[0]->a->data[k >> 6].i >> (k & 63)) & 1);
}
void BiSetEq(Vm&, Value& d, Args a, int) {
  d.i = 1;
  for (int w = 0; w < 4; ++w) d.i &= a[0]->a->data[w].i == a[1]->a->data[w].i;
}
void BiSetLe(Vm&, Value& d, Args a, int) {
  d.i = 1;
  for (int w = 0; w < 4; ++w) d.i &= (a[0]->a->data[w].i & ~a[1]->a->data[w].i) == 0;
}
// a + b: the elements of both, in a new array.
void BiArrConcat(Vm&, Value& d, Args a, int) {
  const ArrObj *x = a[0]->a, *y = a[1]->a;
  int64_t nx = x ? x->length : 0, ny = y ? y->length : 0;
  const Layout* layout = x ? x->layout : y ? y->layout : nullptr;
  d.a = BuildArray(layout, nx + ny, [&](ArrObj* out) {
    if (x) CopyElements(out, 0, x, 0, nx);
    if (y) CopyElements(out, nx, y, 0, ny);
  });
}
// Delete(var a, index, count): out of range, nothing happens; the count is cut to the end.
void BiArrDelete(Vm&, Value&, Args a, int) {
  ArrObj* arr = a[0]->ref->a;
  int64_t len = arr ? arr->length : 0, at = a[1]->i, count = a[2]->i;
  if (at < 0 || at >= len || count <= 0) return;
  count = std::min(count, len - at);
  ArrObj* out = BuildArray(arr->layout, len - count, [&](ArrObj* o) {
    CopyElements(o, 0, arr, 0, at);
    CopyElements(o, at, arr, at + count, len - at - count);
  });
  Release(arr);
  a[0]->ref->a = out;
}
// Insert(value, var a, index), with the element layout after them; the index is cut to
// 0 .. Length(a).
void BiArrInsert(Vm&, Value&, Args a, int) {
  ArrObj* arr = a[1]->ref->a;
  const auto* layout = static_cast<const Layout*>(a[3]->p);
  int64_t len = arr ? arr->length : 0, at = std::clamp<int64_t>(a[2]->i, 0, len);
  ArrObj* out = BuildArray(layout, len + 1, [&](ArrObj* o) {
    if (arr) CopyElements(o, 0, arr, 0, at);
    CopySlot(o->data[at], *a[0], layout->elemMode, layout->elemLayout);
    if (arr) CopyElements(o, at + 1, arr, at, len - at);
  });
  Release(arr);
  a[1]->ref->a = out;
}

}  // namespace orvane::script
