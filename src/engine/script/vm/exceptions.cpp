/*
 * Holds the built-in exception classes as a table whose index is the class id and whose parent
 * field is the id it derives from, with lookup by name and an ancestry walk over it. The Program
 * destructor here releases the program's string constants.
 */
#include "engine/script/value.h"
#include "engine/script/vm/bytecode.h"

namespace orvane::script {

const std::vector<ExceptionClass>& ExceptionClasses() {
  // Built once on first use; for example EDivByZero is id 8 with parent 7 (EIntError), whose
  // parent is 0 (Exception).
  static const std::vector<ExceptionClass> classes = {
      {"Exception", -1},     {"EConvertError", 0},      {"EMathError", 0},
      {"EInvalidOp", 2},     {"EZeroDivide", 2},        {"EOverflow", 2},
      {"EUnderflow", 2},     {"EIntError", 0},          {"EDivByZero", 7},
      {"ERangeError", 7},    {"EIntOverflow", 7},       {"EOutOfMemory", 0},
      {"EStackOverflow", 0}, {"EInOutError", 0},        {"EAccessViolation", 0},
      {"EAbort", 0},         {"EArgumentException", 0}, {"EInvalidCast", 0},
      {"EAbstractError", 0}, {"EInvalidPointer", 0},
  };
  return classes;
}

int ExceptionClassId(const std::string& name) {
  const auto& c = ExceptionClasses();
  for (size_t k = 0; k < c.size(); ++k)
    if (c[k].name == name) return static_cast<int>(k);
  return -1;
}

bool ExceptionIs(int cls, int ancestor) {
  const auto& c = ExceptionClasses();
  // Follows parents until -1; ExceptionIs(8, 0) visits 8, 7, 0 and returns true. cls must be
  // negative or a valid index.
  while (cls >= 0) {
    if (cls == ancestor) return true;
    cls = c[cls].parent;
  }
  return false;
}

Program::~Program() {
  // Drops the one reference each constant string holds for the program's lifetime.
  for (StrObj* s : stringConstants) Release(s);
}

}  // namespace orvane::script
