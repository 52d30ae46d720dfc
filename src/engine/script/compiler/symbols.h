#pragma once
// What the compiler's names stand for: constants, parameters and signatures, the symbols
// of its scopes, and the members of the program's own classes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/front/types.h"

namespace orvane::script {

struct SpecialRoutine;

struct ConstVal {
  int64_t i = 0;
  long double e = 0;
  std::string s;
};

enum class ParamMode : uint8_t { Value, Const, Var, Out };

struct Param {
  std::string name;
  const Type* type;
  ParamMode mode;
  bool hasDefault = false;
  ConstVal defaultValue;
  const Type* defaultType = nullptr;
};

struct Signature {
  std::vector<Param> params;
  const Type* result = nullptr;  // null for procedures
  bool IsFunction() const { return result != nullptr; }
};

enum class SymKind : uint8_t { Var, Const, Type, Routine, Builtin, HostRoutine, HostObject };

struct Symbol {
  Symbol() = default;
  Symbol(SymKind k, std::string n) : kind(k), name(std::move(n)) {}
  SymKind kind = SymKind::Var;
  std::string name;
  const Type* type = nullptr;
  // variables
  int reg = 0;
  int level = 0;       // 0: global (main frame), 1: routine
  bool isRef = false;  // the register holds the variable's address (var params, host cells)
  bool readOnly = false;
  // constants
  ConstVal value;
  // routines
  int func = -1;
  std::shared_ptr<Signature> sig;
  int library = -1;                         // Builtin: a routine of the library table (Bi)
  const SpecialRoutine* special = nullptr;  // or one the compiler compiles itself
  std::vector<int> overloads;               // host routines sharing this name, by index
  std::vector<std::string> userOverloads;   // keys of this routine's other declarations
  bool forward = false;
  int line = 0, column = 0;  // where a routine was declared
};

// The members of a class of the program's own.
struct MethodDef {
  std::string name, key;
  std::shared_ptr<Signature> sig;  // Self first
  int func = -1;                   // ClassInfo::kNoCode: nothing to run (TObject's)
  int slot = -1;                   // virtual: its place in the class's table
  bool constructor = false, destructor = false, abstract = false;
  bool classMethod = false;  // `class function`: called on the class, Self is not used
  const Type* owner = nullptr;
  int line = 0, column = 0;
};

struct PropDef {
  std::string name, key;
  const Type* type = nullptr;
  const Type* indexType = nullptr;  // an indexed property
  bool fixedIndex = false;          // `index N`: the accessors always receive N
  int64_t index = 0;
  int readField = -1, writeField = -1;
  const MethodDef *reader = nullptr, *writer = nullptr;
  bool isDefault = false;
};

// `class var Count: Integer;`: one variable for the class, kept in the main block's frame.
struct ClassVar {
  std::string key;
  const Type* type;
  int reg;
};

struct ClassDef {
  const Type* parent = nullptr;  // null for TObject
  int id = 0;
  bool complete = false;
  std::vector<std::unique_ptr<MethodDef>> methods;  // its own
  std::vector<PropDef> props;                       // its own
  std::vector<const MethodDef*> slots;              // the virtual methods, inherited first
  std::vector<ClassVar> classVars;                  // its own
};

}  // namespace orvane::script
