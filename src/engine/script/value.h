#pragma once
// Run-time values of the script VM. Every register is one 16-byte Value whose meaning
// the compiler knows statically; the heap objects (strings, arrays, records) are
// reference counted and released by the code that owns the register.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::script {

struct HeapObj;
struct StrObj;
struct ArrObj;
struct Layout;

union Value {
  int64_t i;
  long double e;
  void* p;
  Value* ref;
  StrObj* s;
  ArrObj* a;
  HeapObj* h;
};
static_assert(sizeof(Value) == 16, "a register holds one 80-bit extended with padding");
static_assert(sizeof(long double) == sizeof(Value), "host extended cells alias registers");

enum class HeapKind : uint8_t { String, Array };

struct HeapObj {
  uint32_t rc = 1;
  HeapKind kind;
  int64_t charged = 0;  // bytes counted against the heap budget
  explicit HeapObj(HeapKind k) : kind(k) {}
};

// All strings and arrays of the programs running on this thread share one budget, so a
// program that keeps allocating ends with "Out of memory" instead of exhausting the
// machine. What is charged is what the allocator really gives out (object headers,
// spare capacity, its own bookkeeping), so the process grows by the budget and no more.
// Charge throws RunError (EOutOfMemory) when the budget would be exceeded.
inline constexpr int64_t kHeapBudget = int64_t{512} << 20;
void Charge(HeapObj* o, int64_t bytes);
// Throws as Charge would if `bytes` more were charged now: checked before building a
// large text, so the text is never built past the budget.
void RequireBudget(int64_t bytes);
int64_t HeapInUse();
// Returns to the system what programs have freed since the last time, when that is much:
// before a large block and at the end of a run.
void GiveBackFreedMemory();
// While one lives, charges may go past the budget by a little: the exception object that
// reports running out is built when the heap is full.
struct HeapReserve {
  HeapReserve();
  ~HeapReserve();
  HeapReserve(const HeapReserve&) = delete;
  HeapReserve& operator=(const HeapReserve&) = delete;
};

struct StrObj : HeapObj {
  std::string text;
  StrObj() : HeapObj(HeapKind::String) {}
  explicit StrObj(std::string t) : HeapObj(HeapKind::String), text(std::move(t)) {}
};

// How one element or field is copied and released.
enum class SlotMode : uint8_t {
  Plain,  // integers, reals, characters, booleans, enumerations
  Ref,    // strings and dynamic arrays: shared, counted
  Value,  // static arrays and records: deep-copied on assignment
};

// Shape of an array or record object, owned by the compiled program.
struct Layout {
  bool isRecord = false;
  int64_t low = 0;     // static arrays: first index
  int64_t length = 0;  // static arrays and records: element count
  SlotMode elemMode = SlotMode::Plain;
  const Layout* elemLayout = nullptr;  // elements that are objects themselves
  // records: one entry per field
  std::vector<SlotMode> fieldModes;
  std::vector<const Layout*> fieldLayouts;
  SlotMode ModeAt(int64_t k) const { return isRecord ? fieldModes[k] : elemMode; }
  const Layout* LayoutAt(int64_t k) const { return isRecord ? fieldLayouts[k] : elemLayout; }
};

struct ArrObj : HeapObj {
  const Layout* layout;
  int64_t low = 0;
  int64_t length = 0;
  int64_t capacity = 0;  // slots in data: a dynamic array grows into the spare ones
  Value* data = nullptr;
  bool external = false;  // storage owned by the host
  // Class instances (data[0] holds the class) are listed per thread, so that a run can
  // free at its end the ones that keep each other alive.
  uint64_t run = 0;
  ArrObj* prevInstance = nullptr;
  ArrObj* nextInstance = nullptr;  // also links the arrays waiting to be freed
  ArrObj(const Layout* l) : HeapObj(HeapKind::Array), layout(l) {}
};

inline void Retain(HeapObj* o) {
  if (o) ++o->rc;
}
// Frees an object whose count reached zero, and what only it kept alive. Works through a
// list rather than by recursion, so a chain of any length needs no more native stack.
void Destroy(HeapObj* o);
inline void Release(HeapObj* o) {
  if (o && --o->rc == 0) Destroy(o);
}

// Object construction and copying (vm/heap.cpp).
ArrObj* NewObject(const Layout* layout);                 // static array or record
ArrObj* NewDynArray(const Layout* layout, int64_t len);  // dynamic array, low 0
ArrObj* CloneObject(const ArrObj* src);
// Pascal assignment of a static array or record: the target keeps its own storage and
// takes the source's elements (which is what makes `Mem := m` fill the host's registers).
void AssignObject(Value& dst, const Value& src);
// SetLength: an array no one else holds changes in place and grows with spare capacity, so
// appending one element at a time is not quadratic; a shared one is copied.
void ResizeDynArray(ArrObj*& arr, const Layout* layout, int64_t len);
// SetLength(a, n1, n2, ...): the array and every array in it, `count` levels deep.
void ResizeNested(ArrObj*& arr, const Layout* layout, const int64_t* dims, int count);
void CopySlot(Value& dst, const Value& src, SlotMode mode, const Layout* layout);
void ReleaseSlot(Value& v, SlotMode mode);
StrObj* NewString(std::string text);
// s := s + tail for a string no one else holds, charging the capacity it grows to.
void AppendInPlace(StrObj* s, const std::string& tail);
// Class instances (vm/instances.cpp): a new one of the running program, and the end of a
// run, which frees what the run left behind (objects that refer to each other).
ArrObj* NewInstance(const Layout* layout, int64_t classId);
ArrObj* NewTracked(const Layout* layout);  // a cell of New, listed like an instance
void UnlistInstance(ArrObj* a);
uint64_t BeginInstanceRun();
void EndInstanceRun(uint64_t previous);
// An integer as a variable of a narrower type holds it; the codes are the compiler's
// (1 ShortInt, 2 Byte, 3 SmallInt, 4 Word, 5 Integer, 6 Cardinal, else as is).
inline int64_t Narrow(int64_t v, int code) {
  switch (code) {
    case 1:
      return static_cast<int8_t>(v);
    case 2:
      return static_cast<uint8_t>(v);
    case 3:
      return static_cast<int16_t>(v);
    case 4:
      return static_cast<uint16_t>(v);
    case 5:
      return static_cast<int32_t>(v);
    case 6:
      return static_cast<uint32_t>(v);
    default:
      return v;
  }
}

// Currency is a count of ten-thousandths in 64 bits: x as that count, rounded half to
// even; false when it is beyond the range.
inline bool CurrencyUnits(long double x, int64_t& units) {
  long double rounded = __builtin_nearbyintl(x * 10000);
  if (!(rounded >= -9223372036854775808.0L && rounded < 9223372036854775808.0L)) return false;
  units = static_cast<int64_t>(rounded);
  return true;
}
// x rounded to a Currency's four decimals (never a negative zero); false beyond the range.
inline bool ToCurrency(long double& x) {
  int64_t units;
  if (!CurrencyUnits(x, units)) return false;
  x = static_cast<long double>(units) / 10000;
  return true;
}

inline const std::string& Str(const Value& v) {
  static const std::string empty;
  return v.s ? v.s->text : empty;
}

}  // namespace orvane::script
