#pragma once
// What a host program registers with the engine: variables bound to its own storage,
// types by declaration text, routines by declaration text with a C++ callable, and
// objects with properties and methods.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/value.h"

namespace orvane::script {

// The arguments and result of one call into the host. Strings arrive as UTF-8 bytes.
class HostCall {
 public:
  HostCall(Value* const* args, int count, Value* result, void* self)
      : args_(args), count_(count), result_(result), self_(self) {}
  int Count() const { return count_; }
  int64_t Int(int k) const { return args_[k]->i; }
  long double Real(int k) const { return args_[k]->e; }
  bool Bool(int k) const { return args_[k]->i != 0; }
  const std::string& String(int k) const { return Str(*args_[k]); }
  void* Self() const { return self_; }
  void ReturnInt(int64_t v) { result_->i = v; }
  void ReturnReal(long double v) { result_->e = v; }
  void ReturnBool(bool v) { result_->i = v ? 1 : 0; }
  void ReturnString(std::string v);
  void ReturnObject(void* object) { result_->p = object; }
  // Writes through a `var` parameter.
  void SetInt(int k, int64_t v) { args_[k]->ref->i = v; }
  void SetReal(int k, long double v) { args_[k]->ref->e = v; }
  void SetString(int k, std::string v);

 private:
  Value* const* args_;
  int count_;
  Value* result_;
  void* self_;
};

// A host routine reports a failure by throwing any std::exception; the script sees it
// as a run-time error (class Exception) carrying the exception's text.
using HostFunction = std::function<void(HostCall&)>;

struct HostRoutine {
  std::string declaration;  // e.g. "function Hypot(x:extended;y:extended):extended;"
  HostFunction call;
};

// A property of a host object: a value of a simple type read and written through
// callables, or a nested object (`SecDisplay.Items`). Indexed properties take an
// Integer index as their first argument (`Items.Strings[i]`).
struct HostProperty {
  std::string name;
  std::string typeName;  // "String", "Integer", "Extended", "Boolean" or a class name
  bool indexed = false;
  HostFunction get;  // result is the value (or the nested object's pointer via ReturnObject)
  HostFunction set;  // last argument is the new value; empty when read-only
  bool isDefault = false;
};

struct HostMethod {
  std::string declaration;  // "procedure Add(s: string);", "function Count: Integer;"
  HostFunction call;        // HostCall::Self() is the object
};

struct HostClass {
  std::string name;
  std::vector<HostProperty> properties;
  std::vector<HostMethod> methods;
};

struct HostVariable {
  std::string name;
  std::string typeName;     // a type name or declaration text
  void* storage = nullptr;  // Extended: long double*; Extended arrays: long double[n]
  // Other types are copied in before a run and out after it.
  std::function<void(HostCall&)> load;   // fills the result
  std::function<void(HostCall&)> store;  // argument 0 is the final value
};

struct HostObjectBinding {
  std::string name;
  std::string className;
  void* object = nullptr;
};

struct HostRegistry {
  std::vector<std::pair<std::string, std::string>> types;  // name, declaration text
  std::vector<HostVariable> variables;
  std::vector<HostRoutine> routines;
  std::vector<HostClass> classes;
  std::vector<HostObjectBinding> objects;
};

}  // namespace orvane::script
