#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/script/errors.h"
#include "engine/script/value.h"

namespace orvane::script {

namespace {

thread_local int64_t tHeapBytes = 0;
thread_local int64_t tHeapLimit = kHeapBudget;
thread_local int64_t tHeapHigh = 0;  // the most charged since memory was last given back
constexpr int64_t kReserve = int64_t{1} << 20;
constexpr int64_t kLargeBlock = int64_t{1} << 20;
constexpr int64_t kWorthGivingBack = int64_t{64} << 20;

// What the allocator takes for a block of `bytes`: glibc keeps a size word ahead of each
// block and rounds to 16 bytes, 32 at least.
constexpr int64_t BlockCost(int64_t bytes) {
  return std::max<int64_t>(32, (bytes + 8 + 15) & ~int64_t{15});
}
constexpr int64_t kArrayHeader = BlockCost(sizeof(ArrObj));
constexpr int64_t kStringHeader = BlockCost(sizeof(StrObj));
int64_t SlotsCost(int64_t slots) {
  return BlockCost(std::max<int64_t>(slots, 1) * static_cast<int64_t>(sizeof(Value)));
}
// A short text lives inside the std::string (15 characters in libstdc++); a longer one
// in a block of its capacity and the terminating zero.
int64_t StringCost(const std::string& text) {
  return kStringHeader + (text.capacity() > 15 ? BlockCost(text.capacity() + 1) : 0);
}
// Arrays whose count reached zero while another was being freed, linked through
// nextInstance, wait here for the loop in Destroy.
struct Freeing {
  ArrObj* waiting = nullptr;
  bool active = false;
};
thread_local Freeing tFreeing;

void CheckLength(int64_t len) {
  if (len < 0) ThrowRun("ERangeError", "Range check error");
  if (len > kMaxArrayLength)
    ThrowRun("EOutOfMemory",
             "Array too large: at most " + std::to_string(kMaxArrayLength) + " elements");
}

void Free(ArrObj* a) {
  if (!a->external) {
    for (int64_t k = 0; k < a->length; ++k) ReleaseSlot(a->data[k], a->layout->ModeAt(k));
    delete[] a->data;
  }
  delete a;
}

// A charged object with room for `len` slots and none in use yet: its length grows as
// they are filled, so that freeing it when a nested allocation fails frees exactly what
// was built and gives back the charge, which would otherwise be lost to every later
// program on this thread.
ArrObj* Allocate(const Layout* layout, int64_t low, int64_t len) {
  auto* a = new ArrObj(layout);
  a->low = low;
  try {
    Charge(a, kArrayHeader + SlotsCost(len));
    a->data = new Value[len > 0 ? len : 1];
  } catch (...) {
    Release(a);
    throw;
  }
  a->capacity = len;
  return a;
}

// Zeroes slots [from, to) and builds the records and static arrays among them. When one
// fails, those already built are released, so the slots hold nothing.
void InitSlots(Value* data, int64_t from, int64_t to, const Layout* layout) {
  int64_t k = from;
  try {
    for (; k < to; ++k) {
      data[k] = Value{};
      if (layout->ModeAt(k) == SlotMode::Value) data[k].a = NewObject(layout->LayoutAt(k));
    }
  } catch (...) {
    for (int64_t j = from; j < k; ++j) ReleaseSlot(data[j], layout->ModeAt(j));
    throw;
  }
}

// Fills a new object's slots from its length on.
ArrObj* Built(ArrObj* a, int64_t to) {
  try {
    InitSlots(a->data, a->length, to, a->layout);
  } catch (...) {
    Release(a);
    throw;
  }
  a->length = to;
  return a;
}

// Fills a new object's first slots with copies of src's; freed like one from Built.
void CopyInto(ArrObj* a, const ArrObj* src, int64_t count) {
  try {
    for (; a->length < count; ++a->length) {
      Value& slot = a->data[a->length];
      slot = Value{};
      CopySlot(slot, src->data[a->length], src->layout->ModeAt(a->length),
               src->layout->LayoutAt(a->length));
    }
  } catch (...) {
    Release(a);
    throw;
  }
}

// Moves an unshared array's slots into a buffer of `cap` slots.
void Reallocate(ArrObj* a, int64_t cap) {
  int64_t bytes = SlotsCost(cap) - SlotsCost(a->capacity);
  if (bytes > 0) Charge(a, bytes);
  Value* data;
  try {
    data = new Value[cap];
  } catch (...) {
    if (bytes > 0) Charge(a, -bytes);
    throw;
  }
  std::copy(a->data, a->data + a->length, data);
  delete[] a->data;
  a->data = data;
  a->capacity = cap;
  if (bytes < 0) Charge(a, bytes);
}

void ResizeInPlace(ArrObj* a, const Layout* layout, int64_t len) {
  if (len > a->capacity) {
    // Half again as much, unless that is what exceeds the budget.
    int64_t cap = std::min(std::max(len, a->capacity + a->capacity / 2), kMaxArrayLength);
    try {
      Reallocate(a, cap);
    } catch (...) {
      if (cap == len) throw;
      Reallocate(a, len);
    }
  }
  if (len > a->length) {
    InitSlots(a->data, a->length, len, layout);
    a->length = len;
    return;
  }
  int64_t old = a->length;
  a->length = len;
  for (int64_t k = len; k < old; ++k) ReleaseSlot(a->data[k], layout->elemMode);
  if (len < a->capacity / 4) Reallocate(a, len);
}

}  // namespace

void RequireBudget(int64_t bytes) {
  if (bytes > 0 && tHeapBytes + bytes > tHeapLimit)
    ThrowRun("EOutOfMemory", "Out of memory: the program uses more than " +
                                 std::to_string(kHeapBudget >> 20) + " MB");
}

void Charge(HeapObj* o, int64_t bytes) {
  RequireBudget(bytes);
  if (bytes >= kLargeBlock) GiveBackFreedMemory();
  tHeapBytes += bytes;
  tHeapHigh = std::max(tHeapHigh, tHeapBytes);
  o->charged += bytes;
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  // Small blocks a program freed stay with the allocator, resident, and a large block
  // cannot reuse them: without this, texts freed and then an array allocated would hold
  // both in memory, and after a run the calculator would keep what the program used.
  if (tHeapHigh - tHeapBytes > kWorthGivingBack) malloc_trim(0);
#endif
  tHeapHigh = tHeapBytes;
}

HeapReserve::HeapReserve() {
  tHeapLimit = kHeapBudget + kReserve;
}
HeapReserve::~HeapReserve() {
  tHeapLimit = kHeapBudget;
}

int64_t HeapInUse() {
  return tHeapBytes;
}

void Destroy(HeapObj* o) {
  tHeapBytes -= o->charged;
  if (o->kind == HeapKind::String) {
    delete static_cast<StrObj*>(o);
    return;
  }
  auto* a = static_cast<ArrObj*>(o);
  if (a->run) UnlistInstance(a);
  Freeing& f = tFreeing;
  if (f.active) {
    a->nextInstance = f.waiting;
    f.waiting = a;
    return;
  }
  f.active = true;
  Free(a);
  while (ArrObj* next = f.waiting) {
    f.waiting = next->nextInstance;
    Free(next);
  }
  f.active = false;
}

void ReleaseSlot(Value& v, SlotMode mode) {
  if (mode != SlotMode::Plain) {
    Release(v.h);
    v.h = nullptr;
  }
}

void CopySlot(Value& dst, const Value& src, SlotMode mode, const Layout*) {
  switch (mode) {
    case SlotMode::Plain:
      dst = src;
      break;
    case SlotMode::Ref:
      Retain(src.h);
      Release(dst.h);
      dst.h = src.h;
      break;
    case SlotMode::Value:
      AssignObject(dst, src);
      break;
  }
}

ArrObj* NewObject(const Layout* layout) {
  return Built(Allocate(layout, layout->low, layout->length), layout->length);
}

ArrObj* NewDynArray(const Layout* layout, int64_t len) {
  CheckLength(len);
  return Built(Allocate(layout, 0, len), len);
}

ArrObj* CloneObject(const ArrObj* src) {
  ArrObj* a = Allocate(src->layout, src->low, src->length);
  CopyInto(a, src, src->length);
  return a;
}

void AssignObject(Value& dst, const Value& src) {
  ArrObj* d = dst.a;
  const ArrObj* s = src.a;
  if (d == s) return;
  if (d && s && d->layout == s->layout && d->length == s->length) {
    for (int64_t k = 0; k < s->length; ++k)
      CopySlot(d->data[k], s->data[k], s->layout->ModeAt(k), s->layout->LayoutAt(k));
    return;
  }
  ArrObj* copy = s ? CloneObject(s) : nullptr;
  Release(dst.h);
  dst.a = copy;
}

void ResizeDynArray(ArrObj*& arr, const Layout* layout, int64_t len) {
  CheckLength(len);
  if (len == 0) {
    Release(arr);
    arr = nullptr;
    return;
  }
  if (arr && arr->rc == 1 && !arr->external) {
    if (len != arr->length) ResizeInPlace(arr, layout, len);
    return;
  }
  // Shared (or none yet): the variable gets an array of its own, as in Delphi.
  ArrObj* fresh = Allocate(layout, 0, len);
  if (arr) CopyInto(fresh, arr, std::min(arr->length, len));
  Built(fresh, len);
  Release(arr);
  arr = fresh;
}

void ResizeNested(ArrObj*& arr, const Layout* layout, const int64_t* dims, int count) {
  ResizeDynArray(arr, layout, dims[0]);
  if (count > 1 && arr)
    for (int64_t k = 0; k < arr->length; ++k)
      ResizeNested(arr->data[k].a, layout->elemLayout, dims + 1, count - 1);
}

StrObj* NewString(std::string text) {
  if (text.size() > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  if (text.empty()) return nullptr;
  RequireBudget(StringCost(text));
  auto* s = new StrObj(std::move(text));
  Charge(s, StringCost(s->text));
  return s;
}

void AppendInPlace(StrObj* s, const std::string& tail) {
  std::string& text = s->text;
  size_t need = text.size() + tail.size();
  if (need > text.capacity()) {
    // Doubling keeps a loop of appends linear. The new block is charged before it is
    // made, in full: the old one lives beside it while the text is copied.
    size_t cap = std::min(std::max(need, 2 * text.capacity()), kMaxStringLength);
    RequireBudget(kStringHeader + BlockCost(static_cast<int64_t>(cap) + 1));
    std::string grown;
    grown.reserve(cap);
    grown = text;
    text.swap(grown);
    Charge(s, StringCost(text) - s->charged);
  }
  text += tail;
}

}  // namespace orvane::script
