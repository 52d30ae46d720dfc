/*
 * Holds the compiler that parses a token stream by recursive descent and emits register bytecode
 * into a Program, checking types as it goes. The parsing methods read toks_ through the cursor p_
 * and raise CompileError through Fail, FailAt and Expected. Code goes into the function that fs_
 * points at; registers come from NewReg, Temp and ConstReg, and temporaries are released in stack
 * order with TempMark and FreeTemps. Names resolve through scopes_, searched from the innermost
 * map outward, and every Type is owned by ownedTypes_ and handed around as a raw pointer. The
 * constructor fills the system scope with the standard types and builtins before any source is
 * compiled.
 */
#pragma once
// The single-pass compiler: parses tokens and emits register code while it checks
// types. Internal to the engine; the public entry is script.h.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/script/compiler/operands.h"
#include "engine/script/compiler/symbols.h"
#include "engine/script/front/lexer.h"
#include "engine/script/front/types.h"
#include "engine/script/host.h"
#include "engine/script/runtime/library.h"
#include "engine/script/vm/bytecode.h"

namespace orvane::script {

class Compiler {
 public:
  // prog_ and host_ are held as references, so the Program and the HostRegistry must outlive the
  // compiler.
  Compiler(const HostRegistry& host, Program& program);
  void Compile(const std::string& source);

 private:
  // tokens
  std::vector<Token> toks_;
  // Index of the current token in toks_; Accept, Expect and ExpectIdent are what advance it.
  size_t p_ = 0;
  const Token& Cur() const { return toks_[p_]; }
  // The index is clamped to the last token, so looking past the end yields the final token instead
  // of reading out of range: with 7 tokens and p_ = 5, Peek(3) gives toks_[min(8, 6)], that is
  // toks_[6].
  const Token& Peek(int k = 1) const { return toks_[std::min(p_ + k, toks_.size() - 1)]; }
  bool Is(Tok t) const { return Cur().kind == t; }
  // Compares the token's key rather than its text, so the literals passed in are written in
  // lowercase.
  bool IsIdent(const char* key) const { return Cur().kind == Tok::Ident && Cur().key == key; }
  // Words that start a declaration though the lexer reads them as identifiers.
  bool SectionEnds() const {
    // A bare `class` does not end a section; only `class procedure`, `class function` or `class
    // operator` does, which leaves room for a type declaration that uses `class` elsewhere.
    return IsIdent("constructor") || IsIdent("destructor") || IsIdent("label") ||
           (IsIdent("class") &&
            (Peek().kind == Tok::KwProcedure || Peek().kind == Tok::KwFunction ||
             (Peek().kind == Tok::Ident && Peek().key == "operator")));
  }
  // Consumes the token only when it matches, and reports whether it did.
  bool Accept(Tok t);
  // Returns the consumed token, so callers can keep it for positions in later errors.
  const Token& Expect(Tok t);
  std::string ExpectIdent();
  // Fail reports at the current token and FailAt at a given one; both throw, so code after a call
  // is never reached.
  [[noreturn]] void Fail(const std::string& msg) const;
  [[noreturn]] void FailAt(const Token& t, const std::string& msg) const;
  [[noreturn]] void Expected(const std::string& what) const;

  // program structure (declarations.cpp, type_declarations.cpp, exception_classes.cpp,
  // routines.cpp)
  void ParseProgram();
  void ParseDeclarations(bool global);
  void ParseConstSection();
  void ParseTypeSection();
  void ParseVarSection(bool global);
  void ParseRoutine();
  std::shared_ptr<Signature> ParseSignatureRest(bool isFunction, bool allowNoParens);
  const Type* ParseType(const std::string& name = "");
  const Type* ParseTypeRef();
  const Type* ParseArrayType(const std::string& name);
  const Type* ParseRecordType(const std::string& name, Type* into = nullptr);
  bool Holds(const Type* outer, const Type* inner) const;
  void ParseExceptionFields(Type* et);
  std::vector<const Token*> ParseNames();
  void ParseExceptionConstructor(Type* et);
  void ParseExceptionProperty(Type* et);
  void BuildExceptionLayout(Type* et);
  std::vector<const ExceptionConstructor*> ExceptionConstructors(const Type* t,
                                                                 const std::string& key) const;
  const ExceptionConstructor* ChooseByCount(const std::vector<const ExceptionConstructor*>& ctors,
                                            const Token& at);
  Operand CallExceptionConstructor(int self, const ExceptionConstructor& c, const Token& at);
  void ParseExceptionConstructorBody(const Type* et, const Token& kind);
  Operand InheritedExceptionCall(const Token& at);
  Operand ExceptionMessage(const Token& m);
  const Type* excSelf_ = nullptr;  // the exception class whose constructor is being compiled
  bool SkipVisibility();
  void ParseFieldList(Type* t, int depth);
  const Type* MakeSubrange(const Operand& lo, const Operand& hi, const std::string& name);
  ConstVal ParseConstExpr(const Type*& type);
  int DeclareVariable(const std::string& name, const Type* type, const Token& at);
  Operand ParseInitializer(const Type* t);
  void RegisterHost();
  void CompileHostType(const std::string& name, const std::string& decl);

  // types (core.cpp)
  std::vector<std::unique_ptr<Type>> ownedTypes_;
  // Filled by DeclareStandardTypes; several source names share one of these objects, so LongInt
  // and Integer compare equal by pointer.
  const Type *tInt_, *tInt64_, *tCardinal_, *tByte_, *tWord_, *tShortInt_, *tSmallInt_, *tBool_,
      *tChar_, *tString_, *tExtended_, *tDouble_, *tSingle_, *tVoid_, *tException_,
      *tReplaceFlags_;
  Type* NewType(TK kind, const std::string& name);
  const Layout* LayoutFor(const Type* t);
  int LayoutIndex(const Layout* l) const;
  const Type* DynArrayOf(const Type* elem);
  const Type* SetOf(const Type* elem);  // one set type per element base type
  void CheckSetElement(const Operand& x, const Token& at);
  // One set type per element base type, keyed by that base; the nullptr key holds the type of the
  // empty set.
  std::map<const Type*, const Type*> setTypes_;
  std::map<int64_t, const Type*> shortStrings_;  // String[n], one type per length
  // The single layout every set type shares, created on first use by LayoutFor.
  const Layout* setLayout_ = nullptr;
  Operand SetConstructor(const Token& at);
  Operand SetOperation(Tok op, Operand l, Operand r, const Token& at, int hint);
  void DeclareStandardTypes();
  void DeclareBuiltins();

  // scopes
  std::vector<std::unordered_map<std::string, Symbol>> scopes_;
  std::vector<Desig> withStack_;
  Symbol* Lookup(const std::string& key);
  std::string UndeclaredMessage(const Token& at) const;
  // Rejects a name only if the innermost scope already holds it, so shadowing an outer declaration
  // is allowed.
  Symbol& Declare(const Token& at, const std::string& name, SymKind kind);

  // code generation (core.cpp)
  Program& prog_;
  const HostRegistry& host_;
  // The function code is emitted into; Emit, Here, NewReg, Temp and ConstReg all dereference it,
  // so it must be set before any of them run.
  FuncState* fs_ = nullptr;
  FuncState mainFs_;
  // Copied into fn->positions for every emitted instruction; SetPos updates it from a token.
  SourcePos pos_;
  // Code index of the latest jump target, set by MarkLabel and by each PatchHere.
  int lastLabel_ = 0;
  const Type* hintType_ = nullptr;  // the variable a hint register belongs to
  bool HintFits(const Type* t) const;
  // Returns the new instruction's index, which a forward jump keeps to patch later with PatchHere.
  int Emit(Op op, int a = 0, int b = 0, int c = 0);
  int Here() const { return static_cast<int>(fs_->fn->code.size()); }
  // Points operand c of the instruction at `at` to the next instruction to be emitted, and records
  // that spot as a label.
  void PatchHere(int at);
  void PatchList(const std::vector<int>& at) {
    for (int j : at) PatchHere(j);
  }
  void MarkLabel() { lastLabel_ = Here(); }
  // Returns the offset of a new argument list in fn->argLists, for an instruction to refer to.
  int ArgList(const std::vector<int>& regs);
  int NewReg(bool managed);
  // Temp, TempMark and FreeTemps work as a stack: take a mark, use temporaries, then
  // FreeTemps(mark) returns everything taken since.
  int Temp(const Type* t);
  int Temp(bool managed);
  size_t TempMark() const { return fs_->temps.size(); }
  void FreeTemps(size_t mark);
  // Gives one register per distinct constant within the current function.
  int ConstReg(const Type* t, const ConstVal& v);
  int Materialize(const Operand& o);
  int MaterializeAs(const Operand& o, const Type* t);
  void SetPos(const Token& t) { pos_ = {t.line, t.column}; }

  // type rules
  bool SameType(const Type* a, const Type* b) const;
  bool Assignable(const Type* to, const Type* from) const;
  Operand Coerce(const Operand& o, const Type* to, const Token& at);
  const Type* ArithType(const Type* a, const Type* b) const;
  int NarrowCode(const Type* t) const;
  std::pair<int64_t, int64_t> StorageSize(const Type* t) const;  // bytes, alignment

  // designators and stores (designators.cpp, loads_and_stores.cpp)
  Desig ParseDesignator();
  Desig NameDesig(Symbol& s, const Token& at);
  int StaticBase(int level);
  // A hint of -1 means no preferred destination register.
  Operand Load(const Desig& d, int hint = -1);
  void Store(const Desig& d, const Operand& value, const Token& at);
  bool Retarget(const Operand& o, int reg, int narrow, int round, SlotMode mode);
  bool AppendInPlace(const Operand& o, int reg);
  int NarrowTemp(const Operand& o, int reg, int code);
  int AddressOf(const Desig& d, const Token& at);
  Desig Select(Desig d);

  // expressions (expressions.cpp, binary_operators.cpp, set_expressions.cpp,
  // float_chains.cpp)
  Operand Expr(int hint = -1);
  Operand Relation(int hint);
  Operand Simple(int hint);
  Operand Term(int hint);
  Operand Factor(int hint);
  Operand Binary(Tok op, Operand l, Operand r, const Token& at, int hint);
  Operand Unary(Tok op, Operand v, const Token& at, int hint);
  Operand InSet(Operand v, const Token& at, int hint);
  Operand FoldBinary(Tok op, const Operand& l, const Operand& r, const Token& at);
  int Dest(const Type* t, int hint);
  bool FuseFloat(Op code, int dst, int a, int b, bool aTemp, bool bTemp);
  struct ChainParts {
    int start = 0;
    std::vector<ChainStep> steps;
    std::vector<SourcePos> places;
  };
  bool ChainFloat(Op code, int dst, int a, int b, bool aTemp, bool bTemp);
  bool ChainReversed(Op code, int dst, int a, int b);
  bool StoreRounded(int reg, int src, int round);
  std::vector<int> ChainSources(const Instr& in) const;
  int MovableProducer(int reg) const;
  bool AsChain(const Instr& in, SourcePos at, uint8_t aux, ChainParts& out) const;
  void RemoveInstr(int k);
  void EmitChain(int dst, const ChainParts& parts);
  void MergeFloatStatements(int start);
  void MirrorStores(ChainParts& parts) const;
  void ChainLoop(int body);
  std::vector<int> Condition();
  Operand BoolExpr();

  // statements (statements.cpp, goto_labels.cpp)
  void Block();  // begin ... end
  void Statement();
  void StatementList(Tok end1, Tok end2 = Tok::End);
  void AssignOrCall();
  void IfStatement();
  void WhileStatement();
  void RepeatStatement();
  void ForStatement();
  void ForLoop(Desig v, const Token& vt);
  void InlineVar();
  void CaseStatement();
  void ForIn(const Desig& v, const Token& vt);
  void TryStatement();
  int tryIds_ = 0;
  void ParseLabelSection();
  bool LabelAhead() const;
  void DefineLabel();
  void GotoStatement();
  void CheckLabels();
  std::vector<std::pair<int, int>> TryPath() const;
  void RaiseStatement();
  void WithStatement();
  void BreakContinue(bool isBreak);
  void ExitStatement();
  void LeaveTries(size_t depth);
  bool FinallyAhead() const;

  // calls (calls.cpp, overloads.cpp, host_names.cpp)
  Operand CallRoutine(Symbol& s, const Token& at, int hint, bool wantValue);
  bool SameSignature(const Signature& a, const Signature& b) const;
  std::vector<const Type*> ArgumentTypes();
  int ArgumentFit(const Param& p, const Type* a) const;
  Symbol& ResolveOverload(Symbol& s, const Token& at);
  Operand CallBuiltin(Symbol& s, const Token& at, int hint, bool wantValue);
  Operand CallHost(Symbol& s, const Token& at, int hint, bool wantValue);
  // A host routine named like a standard one (Writeln, Readln) leaves to it the calls it
  // cannot take: arguments that fit none of its declarations (`Writeln(a, b:8:2)`,
  // `Writeln(42)`), or a call as a statement that would drop a host function's value
  // (`Readln(s);`).
  const Token* statementStart_ = nullptr;
  Symbol* StandardInsteadOfHost(const Symbol& host, const Token& at);
  // [a, b, c], or (a, b, c) after TArr.Create
  Operand ArrayConstructor(const Type* arrayType, Tok open = Tok::LBracket,
                           Tok close = Tok::RBracket);
  // A new dynamic array of these elements, in order.
  Operand NewArrayOf(const Type* arrayType, const std::vector<std::pair<Operand, Token>>& items);
  Operand LibraryCall(Bi id, const std::vector<int>& regs, const Type* result, int hint = -1);
  int CopyOfArray(int reg, const Type* type);
  size_t ArgumentCountAhead() const;
  std::vector<int> Arguments(const Signature& sig, const Token& at);
  // Static arrays given for open array var parameters: (array, copy) to copy back once
  // the call has returned.
  std::vector<std::pair<int, int>> writebacks_;
  int GuardWritebacks(size_t from);
  void EmitWritebacks(size_t from, int guard = -1);
  void OnRaise(int tryAt, const std::function<void()>& onRaise);
  Operand CallLibrary(Bi id, const Token& at, int hint);
  Desig HostMember(Desig obj, const Token& at);
  Operand HostMethodCall(const Desig& obj, int method, const Token& at, int hint, bool wantValue);

  // the routines the compiler compiles itself (special_routines.cpp, special_text.cpp,
  // special_containers.cpp): each compile function takes the routine's name token, the
  // register hint and the table's form
  static std::span<const SpecialRoutine> SpecialRoutines();
  const Token& OpenArguments();
  Operand SoleArgument(const Token& at);
  Operand NoValue() const;
  Operand LibraryCallAt(const Token& at, int hint, Bi id, const std::vector<int>& regs,
                        const Type* result);
  Operand CompileWrite(const Token& at, int hint, int newline);
  Operand CompileRead(const Token& at, int hint, int newline);
  Operand CompileFormat(const Token& at, int hint, int form);
  Operand CompileBreak(const Token& at, int hint, int isBreak);
  Operand CompileExit(const Token& at, int hint, int form);
  Operand CompileNewDispose(const Token& at, int hint, int isNew);
  Operand CompileIncDec(const Token& at, int hint, int dec);
  Operand CompileOrd(const Token& at, int hint, int form);
  Operand CompileChr(const Token& at, int hint, int form);
  Operand CompileSuccPred(const Token& at, int hint, int pred);
  Operand CompileOdd(const Token& at, int hint, int form);
  Operand CompileAbs(const Token& at, int hint, int form);
  Operand CompileSqr(const Token& at, int hint, int form);
  Operand CompileMaxMin(const Token& at, int hint, int min);
  Operand CompileRandom(const Token& at, int hint, int form);
  Operand CompileRandomRange(const Token& at, int hint, int form);
  Operand CompileSizeOf(const Token& at, int hint, int form);
  Operand CompileAssigned(const Token& at, int hint, int form);
  // The values handed to CompileBound as its form, telling Length, High and Low apart.
  enum Bound : int { kLength, kHigh, kLow };
  Operand CompileBound(const Token& at, int hint, int bound);
  Operand CompileSetLength(const Token& at, int hint, int form);
  Operand CompileCopy(const Token& at, int hint, int form);
  Operand CompileDeleteInsert(const Token& at, int hint, int insert);
  Operand CompileIncludeExclude(const Token& at, int hint, int exclude);
  Operand CompileCharInSet(const Token& at, int hint, int form);
  Operand CompileFreeAndNil(const Token& at, int hint, int form);
  Operand CompileStr(const Token& at, int hint, int form);
  Operand CompileVal(const Token& at, int hint, int form);
  Operand CompileConcat(const Token& at, int hint, int form);
  void WriteCall(bool newline, const Token& at);
  void ReadCall(bool newline, const Token& at);
  Operand FormatCall(const Token& at, int hint);

  // routines (routines.cpp)
  std::vector<std::shared_ptr<Signature>> hostSigs_;
  std::vector<std::vector<std::pair<std::string, std::shared_ptr<Signature>>>> methodSigs_;
  int ClassIndex(const HostClass* c) const;
  int routineLevel_ = 0;
  int NewFunction(const std::string& name, const Signature& sig, int level);
  void CompileBody(int funcIndex, std::shared_ptr<Signature> sig, const Token& nt,
                   const std::string& key, const Type* selfClass);

  // classes (classes.cpp, class_members.cpp)
  std::vector<std::unique_ptr<ClassDef>> classDefs_;
  const Type* tObject_ = nullptr;
  const Type* selfClass_ = nullptr;        // the class whose method is being compiled
  const MethodDef* selfMethod_ = nullptr;  // and the method
  size_t methodScope_ = 0;                 // the method's own scopes start here
  void DeclareTObject();
  Type* ForwardClass(const std::string& name);
  void ParseClassType(Type* t, const Token& at);
  void ParseMethodDecl(Type* t, bool isFunction, bool ctor, bool dtor, bool classMethod = false);
  void ParseClassVars(Type* t);
  const ClassVar* FindClassVar(const Type* cls, const std::string& key) const;
  Desig ClassVarDesig(const ClassVar& v);
  static std::string OperatorKey(const std::string& name);
  const MethodDef* RecordOperator(const std::string& name,
                                  const std::vector<const Type*>& operands) const;
  Operand CallOperator(const MethodDef* m, std::vector<Operand> operands, const Token& at,
                       int hint);
  const MethodDef* ImplicitOperator(const Type* to, const Type* from) const;
  void ParsePropertyDecl(Type* t);
  void FinishClass(Type* t);
  void ParseMethodBody(const Token& classTok);
  void CheckMethodsDefined() const;
  std::vector<const MethodDef*> FindMethods(const Type* cls, const std::string& key) const;
  const PropDef* FindProperty(const Type* cls, const std::string& key) const;
  bool HasMember(const Type* cls, const std::string& key) const;
  bool DescendsFrom(const Type* cls, const Type* ancestor) const;
  bool SameMethodSig(const Signature& a, const Signature& b) const;
  Desig ClassMember(const Desig& obj, const Token& at);
  Operand CallMethod(int selfReg, const std::vector<const MethodDef*>& methods, const Token& at,
                     int hint, bool dispatch);
  Operand Construct(const Type* cls, const Token& at, int hint);
  Operand InheritedCall(const Token& at, int hint);
  Operand LoadClassProp(const Desig& d, int hint);
  void StoreClassProp(const Desig& d, int src, const Token& at);
  Operand ClassTest(Operand v, bool cast, const Token& at, int hint);
  void EmitFree(int objReg);

  // pointers (pointers.cpp)
  bool inTypeSection_ = false;
  // Pointer types paired with the token where each was declared, kept until ResolvePointers runs.
  std::vector<std::pair<Type*, Token>> pendingPointers_;
  const Type* ParsePointerType(const std::string& name);
  void ResolvePointers();
  const Layout* CellLayout(const Type* ptr);
  Desig Deref(const Desig& d, const Token& at);
  void NewOrDispose(bool isNew, const Token& argTok);

  // procedural types (procedural_types.cpp)
  const Type* expectProc_ = nullptr;  // a bare routine name here means the routine itself
  const Type* ParseProcType(const std::string& name);
  Operand RoutineValue(Symbol& s, const Token& at);
  Desig CallProcVar(const Desig& d, const Token& at);
  std::string currentFuncKey_;
  // Nesting of expressions, statements and types: a limit keeps a pathological program
  // from exhausting the compiler's own stack.
  int depth_ = 0;
  std::map<const Type*, const std::vector<std::string>*> enumNames_;  // copies the program owns
  // Built at the entry of each recursive parse step; the 401st nested level fails, and the
  // destructor undoes the count on every exit, including unwinding from a later error.
  struct DepthGuard {
    Compiler& c;
    explicit DepthGuard(Compiler& comp) : c(comp) {
      if (++c.depth_ > 400) c.Fail("Program nested too deeply");
    }
    ~DepthGuard() { --c.depth_; }
  };
};

// A library routine the compiler compiles itself (Write, Inc, Length, ...): `compile`
// reads the call's arguments; `form` tells apart the routines one function serves.
struct SpecialRoutine {
  const char* name;
  // A pointer to a member function, called on the compiler with the routine's name token, the
  // register hint and the form below.
  Operand (Compiler::*compile)(const Token& at, int hint, int form);
  // Passed as the third argument of compile; for example CompileIncDec reads it as its dec flag.
  int form;
};

}  // namespace orvane::script
