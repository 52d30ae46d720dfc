// The compiler's core: tokens, standard types and layouts, scopes, registers and
// temporaries, constants, and the type rules (assignability, coercion, narrowing).
#include <cstring>

#include "engine/script/ascii.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// The order matters: the system scope must exist before DeclareStandardTypes writes into
// scopes_[0], and DeclareBuiltins runs after the types it refers to.
Compiler::Compiler(const HostRegistry& host, Program& program) : prog_(program), host_(host) {
  prog_.library = LibraryDispatch();  // what CallB's routine ids index
  scopes_.emplace_back();             // system scope
  DeclareStandardTypes();
  DeclareBuiltins();
}

// ---- tokens ----------------------------------------------------------------------------

bool Compiler::Accept(Tok t) {
  // On a mismatch p_ is left unchanged, so the caller can try another token kind.
  if (Cur().kind != t) return false;
  ++p_;
  return true;
}

const Token& Compiler::Expect(Tok t) {
  if (Cur().kind != t) Expected(Describe(t));
  // Takes the reference before the increment, so the returned token is the one just matched.
  return toks_[p_++];
}

std::string Compiler::ExpectIdent() {
  if (Cur().kind != Tok::Ident) Expected("Identifier");
  // Returns the spelling as written (text), not the key that symbol lookups use.
  return toks_[p_++].text;
}

void Compiler::Fail(const std::string& msg) const {
  FailAt(Cur(), msg);
}

void Compiler::FailAt(const Token& t, const std::string& msg) const {
  // The error carries the token's line and column, so every compile error points into the source.
  throw CompileError(msg, t.line, t.column);
}

void Compiler::Expected(const std::string& what) const {
  // The message puts the wanted kind first, followed by the description of the token actually
  // found.
  Fail(what + " expected but " + Describe(Cur()) + " found");
}

// ---- types -----------------------------------------------------------------------------

Type* Compiler::NewType(TK kind, const std::string& name) {
  // Each type gets a stable address, so the returned pointer can be stored in symbols and other
  // types.
  ownedTypes_.push_back(std::make_unique<Type>());
  Type* t = ownedTypes_.back().get();
  t->kind = kind;
  t->name = name;
  return t;
}

// A named type reports its name; an anonymous one is spelt from its structure, so an unnamed array
// with bounds 1 and 10 of Integer gives "array[1..10] of Integer" and an unnamed subrange 0 to 9
// gives "0..9".
std::string TypeName(const Type* t) {
  if (!t->name.empty()) return t->name;
  switch (t->kind) {
    case TK::Array:
      return "array[" + std::to_string(t->low) + ".." + std::to_string(t->high) + "] of " +
             TypeName(t->elem);
    case TK::DynArray:
      return "array of " + TypeName(t->elem);
    case TK::Record:
      return "record";
    case TK::Int:
      return std::to_string(t->low) + ".." + std::to_string(t->high);
    case TK::Enum:
      return "enumeration";
    case TK::Set:
      // A set type without an element type is the type of the empty set literal.
      return t->elem ? "set of " + TypeName(t->elem) : "empty set";
    case TK::Pointer:
      return "^" + (t->elem ? TypeName(t->elem) : std::string("?"));
    case TK::Proc:
      return t->procSig->IsFunction() ? "function" : "procedure";
    default:
      return "type";
  }
}

void Compiler::DeclareStandardTypes() {
  // Builds an integer type from its range, its width in bits and whether it is signed; NarrowCode
  // later reads bits and isSigned.
  auto intType = [&](const char* name, int64_t lo, int64_t hi, int bits, bool sign) {
    Type* t = NewType(TK::Int, name);
    t->low = lo;
    t->high = hi;
    t->bits = bits;
    t->isSigned = sign;
    return t;
  };
  tInt_ = intType("Integer", INT32_MIN, INT32_MAX, 32, true);
  tInt64_ = intType("Int64", INT64_MIN, INT64_MAX, 64, true);
  tCardinal_ = intType("Cardinal", 0, UINT32_MAX, 32, false);
  tByte_ = intType("Byte", 0, 255, 8, false);
  tWord_ = intType("Word", 0, 65535, 16, false);
  tShortInt_ = intType("ShortInt", -128, 127, 8, true);
  tSmallInt_ = intType("SmallInt", -32768, 32767, 16, true);
  // Boolean and Char are ordinal types with ranges 0..1 and 0..255.
  Type* b = NewType(TK::Bool, "Boolean");
  b->low = 0;
  b->high = 1;
  tBool_ = b;
  Type* c = NewType(TK::Char, "Char");
  c->low = 0;
  c->high = 255;
  tChar_ = c;
  tString_ = NewType(TK::String, "String");
  Type* e = NewType(TK::Float, "Extended");
  // floatBytes records the storage width: 10 for Extended, 8 for Double and 4 for Single.
  e->floatBytes = 10;
  tExtended_ = e;
  Type* d = NewType(TK::Float, "Double");
  d->floatBytes = 8;
  tDouble_ = d;
  Type* s = NewType(TK::Float, "Single");
  s->floatBytes = 4;
  tSingle_ = s;
  tVoid_ = NewType(TK::Void, "untyped");

  // The exception record layout goes into prog_.layouts, which owns it, and prog_.exceptionLayout
  // points at it.
  auto layout = std::make_unique<Layout>();
  layout->isRecord = true;
  // Message, class, and where it was first raised (routine << 40 | line << 16 | column).
  layout->length = kExceptionHeader;
  // The first header slot, the message, is a counted reference; the class and the place of the
  // first raise are plain values.
  layout->fieldModes = {SlotMode::Ref, SlotMode::Plain, SlotMode::Plain};
  layout->fieldLayouts = {nullptr, nullptr, nullptr};
  prog_.exceptionLayout = layout.get();
  prog_.layouts.push_back(std::move(layout));
  Type* ex = NewType(TK::Exception, "Exception");
  // Class 0 is the base Exception, which is why the loop below starts at 1 and does not declare it
  // a second time.
  ex->exceptionClass = 0;
  tException_ = ex;

  // Writes the lowercased name straight into the system scope, skipping Declare's redeclaration
  // check, so several names can map to one Type.
  auto declType = [&](const char* name, const Type* t) {
    Symbol sym{SymKind::Type, name};
    sym.type = t;
    scopes_[0][LowerAscii(name)] = sym;
  };
  declType("Integer", tInt_);
  // Aliases share the exact Type object: LongInt is tInt_, while NativeInt, UInt64 and QWord are
  // all tInt64_.
  declType("LongInt", tInt_);
  declType("Int64", tInt64_);
  declType("NativeInt", tInt64_);
  declType("UInt64", tInt64_);
  declType("QWord", tInt64_);
  declType("Cardinal", tCardinal_);
  declType("LongWord", tCardinal_);
  declType("DWord", tCardinal_);
  declType("Byte", tByte_);
  declType("Word", tWord_);
  declType("ShortInt", tShortInt_);
  declType("SmallInt", tSmallInt_);
  declType("Boolean", tBool_);
  declType("Char", tChar_);
  declType("AnsiChar", tChar_);
  declType("WideChar", tChar_);
  declType("String", tString_);
  declType("AnsiString", tString_);
  declType("UnicodeString", tString_);
  declType("WideString", tString_);
  declType("ShortString", tString_);
  declType("Extended", tExtended_);
  declType("Double", tDouble_);
  declType("Real", tDouble_);
  declType("Single", tSingle_);
  // Currency is its own 8-byte float type with the currency flag, but SameType treats every Float
  // as the same type, so it mixes freely with Double.
  Type* cur = NewType(TK::Float, "Currency");
  cur->floatBytes = 8;
  cur->currency = true;
  declType("Currency", cur);
  // TDateTime is Double itself, not a distinct type.
  declType("TDateTime", tDouble_);
  declType("Exception", tException_);
  // Each further entry of ExceptionClasses becomes an Exception type whose exceptionClass is its
  // index.
  for (size_t k = 1; k < ExceptionClasses().size(); ++k) {
    Type* et = NewType(TK::Exception, ExceptionClasses()[k].name);
    et->exceptionClass = static_cast<int>(k);
    declType(ExceptionClasses()[k].name.c_str(), et);
  }
  DeclareTObject();
}

// Builds a type's layout once and caches it on the type, casting away const to store it. Layouts
// of nested value types are built first, so inner layouts sit in prog_.layouts before the outer
// one that points to them.
const Layout* Compiler::LayoutFor(const Type* t) {
  if (t->layout) return t->layout;
  // Every set type shares one layout of length 4, created on the first request.
  if (t->kind == TK::Set) {
    if (!setLayout_) {
      auto layout = std::make_unique<Layout>();
      layout->length = 4;
      setLayout_ = layout.get();
      prog_.layouts.push_back(std::move(layout));
    }
    const_cast<Type*>(t)->layout = setLayout_;
    return setLayout_;
  }
  auto layout = std::make_unique<Layout>();
  if (t->kind == TK::Record) {
    layout->isRecord = true;
    // One slot per field, each with its field's slot mode; a nested layout is kept only for
    // value-mode fields and dynamic arrays, and other fields get nullptr.
    layout->length = static_cast<int64_t>(t->fields.size());
    for (const Field& f : t->fields) {
      layout->fieldModes.push_back(f.type->Mode());
      layout->fieldLayouts.push_back(
          f.type->Mode() == SlotMode::Value || f.type->kind == TK::DynArray ? LayoutFor(f.type)
                                                                            : nullptr);
    }
  } else {
    // A static array takes its low bound and element count from the type, while a dynamic array
    // gets low and length 0 here.
    layout->low = t->kind == TK::Array ? t->low : 0;
    layout->length = t->kind == TK::Array ? t->Count() : 0;
    layout->elemMode = t->elem->Mode();
    if (t->elem->Mode() == SlotMode::Value || t->elem->kind == TK::DynArray)
      layout->elemLayout = LayoutFor(t->elem);
  }
  const Layout* out = layout.get();
  const_cast<Type*>(t)->layout = out;
  prog_.layouts.push_back(std::move(layout));
  return out;
}

// Finds a layout's index in prog_.layouts by linear search; -1 means it was never registered.
int Compiler::LayoutIndex(const Layout* l) const {
  for (size_t k = 0; k < prog_.layouts.size(); ++k)
    if (prog_.layouts[k].get() == l) return static_cast<int>(k);
  return -1;
}

const Type* Compiler::SetOf(const Type* elem) {
  const Type* base = nullptr;
  if (elem) {
    switch (elem->kind) {
      case TK::Int:
        base = tInt_;
        break;
      case TK::Char:
        base = tChar_;
        break;
      case TK::Bool:
        base = tBool_;
        break;
      default:
        base = elem->enumBase ? elem->enumBase : elem;
        break;
    }
  }
  // The map entry is taken by reference, so a newly made type is cached under its base for later
  // calls.
  auto& t = setTypes_[base];
  if (!t) {
    Type* st = NewType(TK::Set, "");
    st->elem = base;
    LayoutFor(st);
    t = st;
  }
  return t;
}

// Makes a fresh type on every call, with no cache; SameType compares dynamic arrays by element
// type, so two of these with the same element still match.
const Type* Compiler::DynArrayOf(const Type* elem) {
  Type* t = NewType(TK::DynArray, "");
  t->elem = elem;
  LayoutFor(t);
  return t;
}

// ---- scopes ----------------------------------------------------------------------------

Symbol* Compiler::Lookup(const std::string& key) {
  // Counts down from the innermost scope; the `k-- > 0` form stops after index 0 without the
  // unsigned counter wrapping.
  for (size_t k = scopes_.size(); k-- > 0;) {
    auto it = scopes_[k].find(key);
    if (it != scopes_[k].end()) return &it->second;
  }
  return nullptr;
}

// A name not declared; the file, process and library routines of compiled Pascal say
// why they are missing.
std::string Compiler::UndeclaredMessage(const Token& at) const {
  static const char* const outside[] = {
      "text",        "textfile",    "file",           "assign",       "assignfile",
      "reset",       "rewrite",     "append",         "close",        "closefile",
      "blockread",   "blockwrite",  "seek",           "filesize",     "fileexists",
      "deletefile",  "renamefile",  "erase",          "tstringlist",  "tfilestream",
      "createdir",   "directoryexists", "findfirst",  "ioresult",     "executeprocess",
      "shellexecute", "winexec",    "createprocess",  "loadlibrary",  "getprocaddress"};
  // Compared with the token's lowercase key, so any spelling of these names gets the explanatory
  // message instead of the generic one.
  for (const char* name : outside)
    if (at.key == name)
      return "'" + at.text + "' is not available: programs have no access to files, " +
             "other programs or the network";
  return "Undeclared identifier: '" + at.text + "'";
}

Symbol& Compiler::Declare(const Token& at, const std::string& name, SymKind kind) {
  std::string key = LowerAscii(name);
  auto& scope = scopes_.back();
  if (scope.count(key)) FailAt(at, "Identifier redeclared: '" + name + "'");
  Symbol& s = scope[key];
  s.kind = kind;
  s.name = name;
  return s;
}

// ---- registers and code ----------------------------------------------------------------

int Compiler::Emit(Op op, int a, int b, int c) {
  Function* fn = fs_->fn;
  // Stops at one million instructions per routine.
  if (fn->code.size() >= 1000000) Fail("Routine too large");
  // Operands a and b are cut to 16 bits, while c keeps a full int and can hold a jump target
  // anywhere in the code.
  fn->code.push_back(Instr{op, static_cast<uint16_t>(a), static_cast<uint16_t>(b), 0, c});
  // positions runs parallel to code, one source position per instruction.
  fn->positions.push_back(pos_);
  return static_cast<int>(fn->code.size()) - 1;
}

void Compiler::PatchHere(int at) {
  fs_->fn->code[at].c = Here();
  MarkLabel();
}

// Appends the argument count, then a result kind of 2 (none), then the registers. For registers 4
// and 7 it appends 2, 2, 4, 7 and returns the old size of argLists as the list's offset.
int Compiler::ArgList(const std::vector<int>& regs) {
  auto& al = fs_->fn->argLists;
  int at = static_cast<int>(al.size());
  al.push_back(static_cast<uint16_t>(regs.size()));
  al.push_back(2);  // result kind: 0 plain, 1 counted, 2 none
  for (int r : regs) al.push_back(static_cast<uint16_t>(r));
  return at;
}

int Compiler::NewReg(bool managed) {
  Function* fn = fs_->fn;
  // Caps the frame at 60000 registers, which keeps register numbers within the 16-bit operand
  // fields.
  if (fn->frameSize >= 60000)
    Fail("Routine too large: more than 60000 variables, constants and intermediate values");
  int r = fn->frameSize++;
  // Each managed register is also listed in fn->managed.
  if (managed) fn->managed.push_back(static_cast<uint16_t>(r));
  return r;
}

int Compiler::Temp(bool managed) {
  // Managed and plain registers have separate free pools, so a register freed as one kind is only
  // ever reused as that kind.
  auto& pool = managed ? fs_->managedFree : fs_->plainFree;
  int r;
  if (!pool.empty()) {
    r = pool.back();
    pool.pop_back();
  } else {
    r = NewReg(managed);
  }
  // Every register handed out is recorded, so FreeTemps can give it back.
  fs_->temps.push_back({r, managed});
  return r;
}

int Compiler::Temp(const Type* t) {
  return Temp(t->Managed());
}

// Returns temporaries to their pools in reverse order of issue; the frame itself never shrinks,
// since frameSize is not decremented.
void Compiler::FreeTemps(size_t mark) {
  while (fs_->temps.size() > mark) {
    auto [r, managed] = fs_->temps.back();
    fs_->temps.pop_back();
    (managed ? fs_->managedFree : fs_->plainFree).push_back(r);
  }
}

// Each distinct constant gets one plain register per function, looked up by a category (0 ordinal,
// 1 float, 2 string) and a key: the decimal value, the raw 10 bytes of the float, or the string
// contents.
int Compiler::ConstReg(const Type* t, const ConstVal& v) {
  int cat;
  std::string key;
  Value val;
  std::memset(static_cast<void*>(&val), 0, sizeof val);
  if (t->kind == TK::Float) {
    cat = 1;
    char buf[sizeof(long double)];
    std::memset(buf, 0, sizeof buf);
    std::memcpy(buf, &v.e, 10);
    key.assign(buf, 10);
    val.e = v.e;
  } else if (t->kind == TK::String) {
    cat = 2;
    key = v.s;
    // An empty string creates no StrObj, so its constant value stays zeroed.
    if (!v.s.empty()) {
      StrObj* s = new StrObj(v.s);
      prog_.stringConstants.push_back(s);
      val.s = s;
    }
  } else if (t->IsOrdinal()) {
    cat = 0;
    key = std::to_string(v.i);
    val.i = v.i;
  } else {
    Fail("Constant of this type is not supported");
  }
  auto it = fs_->constRegs.find({cat, key});
  if (it != fs_->constRegs.end()) {
    // On a duplicate, the StrObj just made is removed from stringConstants and deleted, and the
    // register found earlier is reused.
    if (cat == 2 && val.s) {
      prog_.stringConstants.pop_back();
      delete val.s;
    }
    return it->second;
  }
  int r = NewReg(false);
  fs_->fn->constants.push_back({static_cast<uint16_t>(r), val});
  fs_->constRegs[{cat, key}] = r;
  return r;
}

int Compiler::Materialize(const Operand& o) {
  // A constant operand is loaded through ConstReg; any other operand already lives in o.reg.
  return o.isConst ? ConstReg(o.type, o.k) : o.reg;
}

// ---- type rules ------------------------------------------------------------------------

bool Compiler::SameType(const Type* a, const Type* b) const {
  // Scalar kinds match by kind alone, so Byte and Int64 count as the same type. Enums match by
  // base, and arrays by bounds and element type. Records and classes reach the default case and
  // match only when they are the same object.
  if (a == b) return true;
  if (a->kind != b->kind) return false;
  switch (a->kind) {
    case TK::Int:
    case TK::Bool:
    case TK::Char:
    case TK::String:
    case TK::Float:
      return true;
    case TK::Enum:
      return (a->enumBase ? a->enumBase : a) == (b->enumBase ? b->enumBase : b);
    case TK::DynArray:
      // The nil value has no element type, so it matches every dynamic array.
      return !a->elem || !b->elem || SameType(a->elem, b->elem);  // nil has no element type
    case TK::Array:
      return a->low == b->low && a->high == b->high && SameType(a->elem, b->elem);
    case TK::Exception:
      return true;
    case TK::Pointer:
      return a->elem && b->elem && SameType(a->elem, b->elem);
    case TK::Proc:
      return SameSignature(*a->procSig, *b->procSig);
    case TK::Set:  // the empty set [] has no element type
      return !a->elem || !b->elem || SameType(a->elem, b->elem);
    default:
      return false;
  }
}

bool Compiler::Assignable(const Type* to, const Type* from) const {
  if (SameType(to, from)) return true;
  // nil is the dynamic array type named "nil"; it is the only source type accepted for pointers,
  // procedural types and exceptions unless the types are the same.
  if (to->kind == TK::Pointer || to->kind == TK::Proc || to->kind == TK::Exception)
    return from->name == "nil" && from->kind == TK::DynArray;
  if (to->kind == TK::Class)  // a descendant, or nil
    return from->kind == TK::Class ? DescendsFrom(from, to)
                                   : from->name == "nil" && from->kind == TK::DynArray;
  // The only widenings allowed: an integer into a float, and a Char into a String.
  if (to->kind == TK::Float && from->kind == TK::Int) return true;
  if (to->kind == TK::String && from->kind == TK::Char) return true;
  return false;
}

const Type* Compiler::ArithType(const Type* a, const Type* b) const {
  // Any float operand makes the result Extended; otherwise arithmetic is done in Int64.
  if (a->kind == TK::Float || b->kind == TK::Float) return tExtended_;
  return tInt64_;
}

// Codes: 1 signed 8-bit, 2 unsigned 8-bit (Char too), 3 and 4 for signed and unsigned 16-bit, 5
// and 6 for 32-bit, and 0 for no narrowing. Word gives 4, and Int64 gives 0.
int Compiler::NarrowCode(const Type* t) const {
  if (t->kind == TK::Char) return 2;
  if (t->kind != TK::Int) return 0;
  switch (t->bits) {
    case 8:
      return t->isSigned ? 1 : 2;
    case 16:
      return t->isSigned ? 3 : 4;
    case 32:
      return t->isSigned ? 5 : 6;
    default:
      return 0;
  }
}

Operand Compiler::Coerce(const Operand& o, const Type* to, const Token& at) {
  const Type* from = o.type;
  // A record's Implicit operator is tried before any built-in rule, so a user conversion takes
  // priority.
  if (to->kind == TK::Record || from->kind == TK::Record) {
    // A record's class operator Implicit converts to or from it.
    if (const MethodDef* m = ImplicitOperator(to, from)) return CallOperator(m, {o}, at, -1);
  }
  if (to->kind == TK::Float && from->kind == TK::Int) {
    Operand r;
    r.type = tExtended_;
    // An integer constant is converted at compile time with no code emitted: 3 becomes 3.0 as
    // Extended.
    if (o.isConst) {
      r.isConst = true;
      r.k.e = static_cast<long double>(o.k.i);
      return r;
    }
    // A runtime integer is converted by I2F into a plain temporary.
    r.reg = Temp(false);
    r.temp = true;
    Emit(Op::I2F, r.reg, o.reg);
    return r;
  }
  if (to->kind == TK::String && from->kind == TK::Char) {
    Operand r;
    r.type = tString_;
    if (o.isConst) {
      r.isConst = true;
      // A Char constant becomes a one-character String constant.
      r.k.s = std::string(1, static_cast<char>(o.k.i));
      return r;
    }
    r.reg = Temp(true);
    r.temp = true;
    Emit(Op::Chr2S, r.reg, o.reg);
    return r;
  }
  // A String becomes a Char only as a one-character constant; a runtime string falls through to
  // the assignability check.
  if (to->kind == TK::Char && from->kind == TK::String && o.isConst && o.k.s.size() == 1) {
    Operand r;
    r.type = tChar_;
    r.isConst = true;
    r.k.i = static_cast<unsigned char>(o.k.s[0]);
    return r;
  }
  // Other assignable pairs, such as a descendant class or nil, pass through unchanged with no code
  // emitted.
  if (!Assignable(to, from))
    FailAt(at, "Incompatible types: '" + TypeName(to) + "' and '" + TypeName(from) + "'");
  return o;
}

}  // namespace orvane::script
