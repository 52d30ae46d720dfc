#pragma once
// Static types of the language as the compiler sees them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/value.h"

namespace orvane::script {

enum class TK : uint8_t {
  Int,  // every integer type and subrange of one
  Bool,
  Char,
  Enum,
  Float,
  String,
  Array,     // static, value semantics
  DynArray,  // reference semantics
  Record,
  Set,  // of ordinals 0..255: a 256-bit map, value semantics
  Exception,
  HostObject,
  Class,    // a class of the program's own: a counted reference to an instance
  Pointer,  // ^T: a counted reference to a cell New made (elem is T)
  Proc,     // a procedural type: the number of a routine, 0 for nil
  Void,
};

struct HostClass;
struct ClassDef;
struct Signature;

// An exception object's first slots: its message, its class and where it was raised; the
// fields of the program's own exception classes follow.
inline constexpr int kExceptionHeader = 3;

// A constructor an exception class of the program's own declares.
struct ExceptionConstructor {
  std::string name, key;
  std::shared_ptr<Signature> sig;       // Self first, as the routine receives it
  std::shared_ptr<Signature> callSig;   // the parameters a call gives
  int func = -1;
  int line = 0, column = 0;
};

struct Field {
  std::string name;  // spelling
  std::string key;   // lower case
  const struct Type* type;
};

struct Type {
  TK kind = TK::Void;
  std::string name;
  // ordinals
  int64_t low = 0, high = 0;
  int bits = 64;  // storage width of integers: 8, 16, 32 or 64
  bool isSigned = true;
  const Type* enumBase = nullptr;  // subrange of an enumeration: the enumeration
  std::vector<std::string> enumNames;
  // reals: 4 Single, 8 Double, 10 Extended; Currency is 8 bytes of fixed point
  int floatBytes = 10;
  bool currency = false;
  int maxLength = 0;  // String[n]: at most n characters are kept; 0 for no limit
  // How a value is rounded when stored and how Write shows it: the size, 16 for Currency.
  int FloatCode() const { return currency ? 16 : floatBytes; }
  // arrays
  const Type* elem = nullptr;
  const Type* index = nullptr;
  // records
  std::vector<Field> fields;
  // variant records: where the variant part starts, and each variant's fields [from, to)
  size_t variantFrom = SIZE_MAX;
  std::vector<std::pair<size_t, size_t>> variants;
  // objects and their layout
  const Layout* layout = nullptr;
  const HostClass* hostClass = nullptr;
  int exceptionClass = 0;
  const Type* exceptionParent = nullptr;         // exception classes of the program's own
  std::vector<ExceptionConstructor> excCtors;  // and their constructors
  // and their properties over fields: key, the field read, and whether it may be written
  struct FieldProperty {
    std::string key;
    int field;
    bool writable;
  };
  std::vector<FieldProperty> fieldProperties;
  const FieldProperty* PropertyOf(const std::string& key) const {
    for (const FieldProperty& p : fieldProperties)
      if (p.key == key) return &p;
    return nullptr;
  }
  ClassDef* classDef = nullptr;              // classes: members, parent, virtual methods
  std::shared_ptr<const Signature> procSig;  // procedural types

  bool IsOrdinal() const {
    return kind == TK::Int || kind == TK::Bool || kind == TK::Char || kind == TK::Enum;
  }
  bool IsNumeric() const { return kind == TK::Int || kind == TK::Float; }
  SlotMode Mode() const {
    switch (kind) {
      case TK::String:
      case TK::DynArray:
      case TK::Exception:
      case TK::Class:
      case TK::Pointer:
        return SlotMode::Ref;
      case TK::Array:
      case TK::Record:
      case TK::Set:
        return SlotMode::Value;
      default:
        return SlotMode::Plain;
    }
  }
  bool Managed() const { return Mode() != SlotMode::Plain; }
  // The number of values; a range wider than Int64 counts as INT64_MAX (too large anyway).
  int64_t Count() const {
    if (high < low) return 0;
    uint64_t n = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
    return n >= static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(n) + 1;
  }
  int FieldIndex(const std::string& key) const {
    for (size_t k = 0; k < fields.size(); ++k)
      if (fields[k].key == key) return static_cast<int>(k);
    return -1;
  }
};

// The names users see in messages: "Integer", "String", "array[0..9] of Integer".
std::string TypeName(const Type* t);

}  // namespace orvane::script
