/*
 * Owns the interpreter's counted heap: strings and slot objects are created here, charged against
 * a per-thread byte budget, copied slot by slot according to each slot's mode, and torn down by
 * Destroy. Every constructor charges the bare object before it holds any data, so a budget failure
 * deletes only that shell, and Destroy refunds exactly what the object was charged. CopySlot,
 * AssignObject and CloneObject call one another so that Value-mode slots get deep copies while
 * Ref-mode slots share one counted handle.
 */
#include <algorithm>

#include "engine/script/errors.h"
#include "engine/script/value.h"

namespace orvane::script {

namespace {

// Bytes charged by every live object on this thread: Charge adds to it and Destroy subtracts each
// object's own total, so separate threads keep separate budgets.
thread_local int64_t tHeapBytes = 0;

void CheckLength(int64_t len) {
  // A negative length is a range error; a length above kMaxArrayLength is reported as out of
  // memory before anything is allocated or charged.
  if (len < 0) ThrowRun("ERangeError", "Range check error");
  if (len > kMaxArrayLength)
    ThrowRun("EOutOfMemory",
             "Array too large: at most " + std::to_string(kMaxArrayLength) + " elements");
}

// Both the real and the integer view of each slot in [from, to) are zeroed, then each Value-mode
// slot gets its own nested object, so an embedded record or static array starts allocated rather
// than nil.
void InitSlots(Value* data, int64_t from, int64_t to, const Layout* layout) {
  for (int64_t k = from; k < to; ++k) {
    data[k].e = 0;
    data[k].i = 0;
    if (layout->ModeAt(k) == SlotMode::Value) data[k].a = NewObject(layout->LayoutAt(k));
  }
}

}  // namespace

void Charge(HeapObj* o, int64_t bytes) {
  // Only a positive amount is checked against kHeapBudget. When the check fails, neither the
  // thread counter nor the object's charged total changes.
  if (bytes > 0 && tHeapBytes + bytes > kHeapBudget)
    ThrowRun("EOutOfMemory", "Out of memory: the program uses more than " +
                                 std::to_string(kHeapBudget >> 20) + " MB");
  tHeapBytes += bytes;
  o->charged += bytes;
}

int64_t HeapInUse() {
  return tHeapBytes;
}

// A string owns only its text. For a slot object, an external one skips releasing slots and
// freeing data, and one with run set is unlisted before anything is freed.
void Destroy(HeapObj* o) {
  tHeapBytes -= o->charged;
  if (o->kind == HeapKind::String) {
    delete static_cast<StrObj*>(o);
    return;
  }
  auto* a = static_cast<ArrObj*>(o);
  if (a->run) UnlistInstance(a);
  if (!a->external) {
    for (int64_t k = 0; k < a->length; ++k) ReleaseSlot(a->data[k], a->layout->ModeAt(k));
    delete[] a->data;
  }
  delete a;
}

void ReleaseSlot(Value& v, SlotMode mode) {
  // Ref and Value slots both hold a counted handle in h, which is released and cleared; Plain
  // slots are left as they are.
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
      // Retaining before releasing means copying a slot onto itself never frees the shared object
      // in between.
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
  auto* a = new ArrObj(layout);
  a->low = layout->low;
  a->length = 0;
  try {
    // length is still 0 and data unset while Charge may throw, so deleting the shell has no slots
    // to release.
    Charge(a, layout->length * static_cast<int64_t>(sizeof(Value)));
  } catch (...) {
    delete a;
    throw;
  }
  a->length = layout->length;
  // At least one Value is allocated even for a zero-length layout, so data is never null.
  a->data = new Value[layout->length > 0 ? layout->length : 1];
  InitSlots(a->data, 0, a->length, layout);
  return a;
}

ArrObj* NewDynArray(const Layout* layout, int64_t len) {
  CheckLength(len);
  auto* a = new ArrObj(layout);
  try {
    Charge(a, len * static_cast<int64_t>(sizeof(Value)));
  } catch (...) {
    delete a;
    throw;
  }
  a->length = len;
  a->data = new Value[len > 0 ? len : 1];
  InitSlots(a->data, 0, len, layout);
  return a;
}

ArrObj* CloneObject(const ArrObj* src) {
  auto* a = new ArrObj(src->layout);
  a->low = src->low;
  try {
    Charge(a, src->length * static_cast<int64_t>(sizeof(Value)));
  } catch (...) {
    delete a;
    throw;
  }
  a->length = src->length;
  a->data = new Value[src->length > 0 ? src->length : 1];
  for (int64_t k = 0; k < src->length; ++k) {
    // Each new slot is zeroed first so that CopySlot's Release of the old handle sees nil, not
    // garbage.
    a->data[k].e = 0;
    a->data[k].i = 0;
    CopySlot(a->data[k], src->data[k], src->layout->ModeAt(k), src->layout->LayoutAt(k));
  }
  return a;
}

void AssignObject(Value& dst, const Value& src) {
  ArrObj* d = dst.a;
  const ArrObj* s = src.a;
  if (d == s) return;
  // Same layout and length: slots are copied in place and dst keeps its own object; otherwise a
  // clone of src replaces it.
  if (d && s && d->layout == s->layout && d->length == s->length) {
    for (int64_t k = 0; k < s->length; ++k)
      CopySlot(d->data[k], s->data[k], s->layout->ModeAt(k), s->layout->LayoutAt(k));
    return;
  }
  // The clone is made before dst is released, so a failing clone leaves dst as it was.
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
  // A new array is always built: it is created empty, charged for len slots, and its one-slot
  // buffer is swapped for len slots. Then the first min(old, len) elements are copied and the rest
  // initialised; for example, growing 3 to 5 copies 3 and initialises 2. The old array is released
  // only after the copy.
  ArrObj* fresh = NewDynArray(layout, 0);
  try {
    Charge(fresh, len * static_cast<int64_t>(sizeof(Value)));
  } catch (...) {
    Release(fresh);
    throw;
  }
  delete[] fresh->data;
  fresh->data = new Value[len];
  fresh->length = len;
  int64_t keep = arr ? std::min(arr->length, len) : 0;
  for (int64_t k = 0; k < keep; ++k) {
    fresh->data[k].e = 0;
    fresh->data[k].i = 0;
    CopySlot(fresh->data[k], arr->data[k], layout->elemMode, layout->elemLayout);
  }
  InitSlots(fresh->data, keep, len, layout);
  Release(arr);
  arr = fresh;
}

// dims holds count lengths, outermost first, and each element of a new outer array is resized with
// the next one; {2, 3} gives two arrays of three.
void ResizeNested(ArrObj*& arr, const Layout* layout, const int64_t* dims, int count) {
  ResizeDynArray(arr, layout, dims[0]);
  if (count > 1 && arr)
    for (int64_t k = 0; k < arr->length; ++k)
      ResizeNested(arr->data[k].a, layout->elemLayout, dims + 1, count - 1);
}

StrObj* NewString(std::string text) {
  // Over-long text is refused before allocation, and the empty string is always nil, never a
  // StrObj.
  if (text.size() > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  if (text.empty()) return nullptr;
  auto* s = new StrObj(std::move(text));
  try {
    Charge(s, static_cast<int64_t>(s->text.size()));
  } catch (...) {
    delete s;
    throw;
  }
  return s;
}

}  // namespace orvane::script
