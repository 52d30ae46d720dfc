// Statements: assignment and calls, if, while, repeat, for (and for-in), case, try,
// raise, with, break, continue and exit.
#include <algorithm>

#include "engine/script/compiler/compiler.h"
#include "engine/script/errors.h"

namespace orvane::script {

// Compiles statements into the current function's code. Open loops are tracked in fs_->loops and
// open try constructs in fs_->tries, so that break, continue and exit can emit the unwinding each
// enclosing try needs before they jump. Forward jumps are emitted with no target and resolved
// later through PatchHere and PatchList, once the target is known; backward jumps use Loop to a
// remembered top. Block and for var push a scope for the variables they declare and pop it
// afterwards. with pushes evaluated designators onto withStack_ for the length of its body.
void Compiler::Block() {
  Expect(Tok::KwBegin);
  scopes_.emplace_back();  // for the variables the block declares inline
  StatementList(Tok::KwEnd);
  scopes_.pop_back();
  Expect(Tok::KwEnd);
}

// var x: T; / var x: T := e; / var x := e;  inside a block, as Delphi allows: the
// variables are known to the end of the block.
void Compiler::InlineVar() {
  ++p_;
  std::vector<const Token*> names;
  for (;;) {
    names.push_back(&Cur());
    ExpectIdent();
    if (!Accept(Tok::Comma)) break;
  }
  const Type* t = nullptr;
  if (Accept(Tok::Colon)) t = ParseType();
  // Without ':=' a type is required, and every listed name is declared with it.
  if (!Is(Tok::Assign)) {
    if (!t) Expected("':'");
    for (const Token* n : names) DeclareVariable(n->text, t, *n);
    return;
  }
  const Token& as = Cur();
  ++p_;
  // Only a single name can take an initialiser.
  if (names.size() > 1) FailAt(as, "Only one inline variable can be initialized at a time");
  Operand v = Expr(-1);
  if (!t) {
    t = v.type;
    // An inferred integer type widens to tInt_ or tInt64_ by its bit width, and any real to
    // Extended: var x := 2.5 gives an Extended variable.
    if (t->kind == TK::Int) t = t->bits > 32 ? tInt64_ : tInt_;
    if (t->kind == TK::Float) t = tExtended_;
    // A void expression or nil gives no type to infer from.
    if (t->kind == TK::Void || t->name == "nil")
      FailAt(as, "The type of the variable cannot be inferred");
  }
  // The variable is declared only after its initialiser has been compiled, so the initialiser
  // cannot refer to it.
  int reg = DeclareVariable(names[0]->text, t, *names[0]);
  Desig d;
  d.kind = Desig::Local;
  d.a = reg;
  d.type = t;
  SetPos(as);
  Store(d, v, as);
}

// Parses statements separated by semicolons until an end token; a statement without a ';' after it
// must be followed directly by an end token.
void Compiler::StatementList(Tok end1, Tok end2) {
  for (;;) {
    if (Is(end1) || Is(end2)) return;
    Statement();
    if (!Accept(Tok::Semicolon)) {
      if (!Is(end1) && !Is(end2)) Expected("';'");
      return;
    }
    // A semicolon directly before else is rejected unless else is the list's first end token.
    if (Is(Tok::KwElse) && end1 != Tok::KwElse) Fail("';' not allowed before 'else'");
  }
}

void Compiler::Statement() {
  DepthGuard guard(*this);
  // Temporaries taken after this mark are released when the statement ends.
  size_t mark = TempMark();
  SetPos(Cur());
  // A label is defined at the current position, and the statement it labels is compiled
  // recursively.
  if (LabelAhead()) {
    DefineLabel();
    Statement();
    return;
  }
  if (IsIdent("goto")) {
    GotoStatement();
    return;
  }
  if (IsIdent("inherited")) {
    InheritedCall(Cur(), -1);
    // inherited calls return before the switch, so they release their temporaries here.
    FreeTemps(mark);
    return;
  }
  switch (Cur().kind) {
    case Tok::KwBegin:
      Block();
      break;
    case Tok::KwIf:
      IfStatement();
      break;
    case Tok::KwWhile:
      WhileStatement();
      break;
    case Tok::KwRepeat:
      RepeatStatement();
      break;
    case Tok::KwFor:
      ForStatement();
      break;
    case Tok::KwCase:
      CaseStatement();
      break;
    case Tok::KwTry:
      TryStatement();
      break;
    case Tok::KwRaise:
      RaiseStatement();
      break;
    case Tok::KwWith:
      WithStatement();
      break;
    case Tok::Ident: {
      int start = Here();
      AssignOrCall();
      MergeFloatStatements(start);
      break;
    }
    case Tok::LParen:  // (obj as TFoo).Bar;
      AssignOrCall();
      break;
    case Tok::KwVar:
      InlineVar();
      break;
    case Tok::Semicolon:
    case Tok::KwEnd:
    case Tok::KwUntil:
    case Tok::KwExcept:
    case Tok::KwFinally:
    case Tok::KwElse:
      break;  // empty statement
    default:
      Expected("Statement");
  }
  FreeTemps(mark);
}

// Compiles a statement that begins with a designator or a parenthesis: an assignment, a procedure
// call, a call through a procedure variable, or a member access on a parenthesised object.
void Compiler::AssignOrCall() {
  const Token& at = Cur();
  Desig d;
  if (Is(Tok::LParen)) {
    ++p_;
    Operand v = Expr();
    Expect(Tok::RParen);
    // A parenthesised start is accepted only for a class or exception value that is then selected
    // into with '.' or '['.
    if ((v.type->kind != TK::Class && v.type->kind != TK::Exception) ||
        !(Is(Tok::Dot) || Is(Tok::LBracket)))
      FailAt(at, "Statement expected, but expression of type '" + TypeName(v.type) + "' found");
    d.kind = Desig::Value;
    d.type = v.type;
    d.val = v;
    d = Select(d);
  } else if (fs_->resultType && at.key == currentFuncKey_ && Peek().kind == Tok::Assign) {
    // Inside a function, assigning to the function's own name writes the result in register 0,
    // unless a field of that name in an enclosing with record or class hides it.
    bool shadowed = false;
    for (const Desig& w : withStack_) shadowed = shadowed || w.type->FieldIndex(at.key) >= 0;
    if (!shadowed) {
      ++p_;
      d.kind = Desig::Local;
      d.a = 0;
      d.type = fs_->resultType;
    } else {
      d = ParseDesignator();
    }
  } else {
    // statementStart_ is set only while the designator is being parsed.
    statementStart_ = &at;
    d = ParseDesignator();
    statementStart_ = nullptr;
  }
  if (Is(Tok::Assign)) {
    const Token& as = Cur();
    ++p_;
    if (d.kind == Desig::Value) FailAt(as, "Left side cannot be assigned to");
    if (d.type->kind == TK::DynArray && Is(Tok::LBracket)) {  // a := [1, 2, 3]
      Operand v = ArrayConstructor(d.type);
      SetPos(as);
      Store(d, v, as);
      return;
    }
    const Type* savedExpect = expectProc_;
    // While the right side compiles, expectProc_ holds the target's type if it is a procedure
    // type, and nil otherwise; the previous value is restored afterwards for enclosing
    // assignments.
    expectProc_ = d.type->kind == TK::Proc ? d.type : nullptr;
    Operand v = Expr(-1);
    expectProc_ = savedExpect;
    SetPos(as);
    Store(d, v, as);
    return;
  }
  // An '=' where ':=' belongs is reported as a missing ':='.
  if (Is(Tok::Eq)) Expected("':='");
  if (d.kind != Desig::Value && d.type->kind == TK::Proc) {
    CallProcVar(d, at);  // `p;` calls the procedure p holds
    return;
  }
  // A Value designator, such as a function call, is accepted as a statement; any other designator
  // that is not a procedure variable is rejected.
  if (d.kind != Desig::Value)
    FailAt(at, "Statement expected, but expression of type '" + TypeName(d.type) + "' found");
}

void Compiler::IfStatement() {
  ++p_;
  // Condition returns the jumps taken when the condition is false; they land at the else branch,
  // or after the statement when there is none.
  std::vector<int> jf = Condition();
  Expect(Tok::KwThen);
  Statement();
  if (Accept(Tok::KwElse)) {
    // The then branch ends with a jump over the else branch.
    int j = Emit(Op::Jmp);
    PatchList(jf);
    Statement();
    PatchHere(j);
  } else {
    PatchList(jf);
  }
}

// Layout: top, condition, body, then a Loop back to top; jumps taken on a false condition and
// breaks land after the Loop.
void Compiler::WhileStatement() {
  ++p_;
  int top = Here();
  MarkLabel();
  std::vector<int> jf = Condition();
  Expect(Tok::KwDo);
  // Each loop entry records the try depth at its start, so break and continue leave only the tries
  // opened inside the loop.
  fs_->loops.push_back({{}, {}, fs_->tries.size()});
  Statement();
  LoopLabels loop = fs_->loops.back();
  fs_->loops.pop_back();
  Emit(Op::Loop, 0, 0, top);
  // Continues are Loop instructions, and their target c is set to top, so they re-test the
  // condition.
  for (int j : loop.continues) fs_->fn->code[j].c = top;
  PatchList(jf);
  PatchList(loop.breaks);
}

void Compiler::RepeatStatement() {
  ++p_;
  int top = Here();
  MarkLabel();
  fs_->loops.push_back({{}, {}, fs_->tries.size()});
  StatementList(Tok::KwUntil);
  Expect(Tok::KwUntil);
  LoopLabels loop = fs_->loops.back();
  fs_->loops.pop_back();
  // Continues land on the condition, not at the top of the loop.
  PatchList(loop.continues);
  std::vector<int> jf = Condition();
  // A true condition falls through into this jump out of the loop; a false one jumps to the Loop
  // back to top.
  int out = Emit(Op::Jmp);
  PatchList(jf);
  Emit(Op::Loop, 0, 0, top);
  PatchHere(out);
  PatchList(loop.breaks);
}

// for var declares the counter in a scope of its own, which is popped when the loop ends.
void Compiler::ForStatement() {
  ++p_;
  if (!Is(Tok::KwVar)) {
    const Token& vt = Cur();
    ForLoop(ParseDesignator(), vt);
    return;
  }
  // for var i := ... : the counter belongs to the loop
  ++p_;
  const Token& vt = Cur();
  ExpectIdent();
  const Type* t = nullptr;
  if (Accept(Tok::Colon)) t = ParseType();
  if (!t) {
    if (Is(Tok::KwIn)) FailAt(vt, "The type of the variable cannot be inferred: 'for var x: T in'");
    // a look at the start value's type; it is compiled again by the loop
    size_t at = p_;
    Expect(Tok::Assign);
    Function* fn = fs_->fn;
    // The code size, the temporaries and the last label are saved, so the trial compile of the
    // start value can be undone completely before the loop compiles it again.
    size_t code = fn->code.size(), mark = TempMark();
    int label = lastLabel_;
    t = Expr().type;
    FreeTemps(mark);
    fn->code.resize(code);
    fn->positions.resize(code);
    lastLabel_ = label;
    // Rewinds to the ':=' token.
    p_ = at;
    // An inferred integer counter widens to tInt_ or tInt64_ by its bit width, as inline variables
    // do.
    if (t->kind == TK::Int) t = t->bits > 32 ? tInt64_ : tInt_;
  }
  scopes_.emplace_back();
  Desig v;
  v.kind = Desig::Local;
  v.a = DeclareVariable(vt.text, t, vt);
  v.type = t;
  ForLoop(v, vt);
  scopes_.pop_back();
}

// Counting loop: the start and the limit are each evaluated once, before the first iteration.
void Compiler::ForLoop(Desig v, const Token& vt) {
  if (v.kind == Desig::Value || v.kind == Desig::StrChar) FailAt(vt, "Variable required");
  if (Is(Tok::KwIn)) return ForIn(v, vt);
  if (!v.type->IsOrdinal()) FailAt(vt, "Ordinal type required");
  const Token& as = Expect(Tok::Assign);
  Operand start = Coerce(Expr(), v.type, as);
  bool down = false;
  if (Accept(Tok::KwDownto))
    down = true;
  else
    Expect(Tok::KwTo);
  const Token& lt = Cur();
  Operand limit = Coerce(Expr(), v.type, lt);
  Expect(Tok::KwDo);
  SetPos(vt);
  int lim;
  // A constant limit uses a constant register; any other limit is copied into a temporary, so
  // assignments in the body to the variables the limit was computed from do not change the count.
  if (limit.isConst) {
    lim = ConstReg(v.type, limit.k);
  } else {
    lim = Temp(false);
    Emit(Op::Mov, lim, limit.reg);
  }
  // A local counter is stepped in its own register; any other variable steps a temporary copy and
  // is stored from it at the top of each iteration.
  bool direct = v.kind == Desig::Local;
  int counter;
  if (direct) {
    counter = v.a;
    Store(v, start, as);
  } else {
    counter = Temp(false);
    Emit(Op::Mov, counter, Materialize(start));
  }
  // The body is skipped entirely when the start already passes the limit, so for i := 5 to 3 never
  // runs it.
  int skip = Emit(down ? Op::JLt : Op::JGt, counter, lim);
  int body = Here();
  MarkLabel();
  if (!direct) {
    Operand c;
    c.type = v.type;
    c.reg = counter;
    Store(v, c, vt);
  }
  fs_->loops.push_back({{}, {}, fs_->tries.size()});
  Statement();
  LoopLabels loop = fs_->loops.back();
  fs_->loops.pop_back();
  // Continues land on the step at the bottom, so the counter still advances.
  PatchList(loop.continues);
  SetPos(vt);
  Emit(down ? Op::ForDec : Op::ForInc, counter, lim, body);
  // ChainLoop is applied only to loops with neither a break nor a continue.
  if (loop.continues.empty() && loop.breaks.empty()) ChainLoop(body);
  PatchHere(skip);
  PatchList(loop.breaks);
}

// for x in collection: the characters of a string, the elements of an array, the
// members of a set. The collection is evaluated once.
void Compiler::ForIn(const Desig& v, const Token& vt) {
  const Token& it = Expect(Tok::KwIn);
  Operand coll = Expr();
  Expect(Tok::KwDo);
  SetPos(it);
  const Type* ct = coll.type;
  // The element type is Char for a string and the element type for an array; a set uses its
  // element type, or the loop variable's type if it has none.
  const Type* elem = ct->kind == TK::String                                ? tChar_
                     : (ct->kind == TK::Array || ct->kind == TK::DynArray) ? ct->elem
                     : ct->kind == TK::Set ? (ct->elem ? ct->elem : v.type)
                                           : nullptr;
  if (!elem) FailAt(it, "Cannot iterate over a value of type '" + TypeName(ct) + "'");
  if (!Assignable(v.type, elem))
    FailAt(vt, "Incompatible types: '" + TypeName(v.type) + "' and '" + TypeName(elem) + "'");
  int obj = Temp(true);
  Emit(Op::MovM, obj, Materialize(coll));
  int idx = Temp(false), last = Temp(false);
  ConstVal one, zero;
  one.i = 1;
  // Index bounds: strings run from 1 to their length, dynamic arrays from 0 to length - 1, static
  // arrays over their declared bounds, and sets over every possible member, clamped to 0..255.
  if (ct->kind == TK::String) {
    Emit(Op::Mov, idx, ConstReg(tInt64_, one));
    Emit(Op::SLen, last, obj);
  } else if (ct->kind == TK::DynArray) {
    Emit(Op::Mov, idx, ConstReg(tInt64_, zero));
    Emit(Op::ALen, last, obj);
    Emit(Op::Sub, last, last, ConstReg(tInt64_, one));
  } else {
    ConstVal lo, hi;
    lo.i = ct->kind == TK::Array ? ct->low : std::max<int64_t>(elem->low, 0);
    hi.i = ct->kind == TK::Array ? ct->high : std::min<int64_t>(elem->high, 255);
    Emit(Op::Mov, idx, ConstReg(tInt64_, lo));
    Emit(Op::Mov, last, ConstReg(tInt64_, hi));
  }
  int top = Here();
  MarkLabel();
  // The test sits at the top, so an empty string runs no iteration: idx 1 is already greater than
  // last 0.
  int out = Emit(Op::JGt, idx, last);
  int skip = -1;
  Operand e;
  e.type = elem;
  e.temp = true;
  if (ct->kind == TK::String) {
    e.reg = Temp(false);
    Emit(Op::ChAt, e.reg, obj, idx);
  } else if (ct->kind == TK::Set) {
    int in = Temp(false);
    int al = ArgList({obj, idx});
    fs_->fn->argLists[al + 1] = 0;
    Emit(Op::CallB, in, static_cast<int>(Bi::SetIn), al);
    // For a set, each candidate index is tested with SetIn and an absent member skips the body;
    // the index itself is the element.
    skip = Emit(Op::Jf, in);
    e.reg = idx;
    e.temp = false;
  } else {
    e.reg = Temp(elem);
    Emit(elem->Managed() ? Op::GetElM : Op::GetEl, e.reg, obj, idx);
  }
  Store(v, e, vt);
  fs_->loops.push_back({{}, {}, fs_->tries.size()});
  Statement();
  LoopLabels loop = fs_->loops.back();
  fs_->loops.pop_back();
  // Skipped set members rejoin the loop at the increment, together with continues.
  if (skip >= 0) PatchHere(skip);
  PatchList(loop.continues);
  SetPos(it);
  Emit(Op::Inc, idx, ConstReg(tInt64_, one));
  Emit(Op::Loop, 0, 0, top);
  PatchHere(out);
  PatchList(loop.breaks);
}

void Compiler::CaseStatement() {
  const Token& ct = Cur();
  ++p_;
  Operand sel = Expr();
  // The selector must be an ordinal or a string, and it is evaluated once into x.
  if (!sel.type->IsOrdinal() && sel.type->kind != TK::String) FailAt(ct, "Ordinal type required");
  int x = Materialize(sel);
  bool isStr = sel.type->kind == TK::String;
  Expect(Tok::KwOf);
  std::vector<int> ends;
  while (!Is(Tok::KwElse) && !Is(Tok::KwEnd)) {
    std::vector<int> hits;
    for (;;) {
      const Token& lt = Cur();
      const Type* ty = nullptr;
      ConstVal lo = ParseConstExpr(ty);
      Operand lop;
      lop.type = ty;
      lop.isConst = true;
      lop.k = lo;
      SetPos(lt);
      // A string selector is compared with each label through SEq and jumps to the branch on
      // equality.
      if (isStr) {
        lop = Coerce(lop, tString_, lt);
        int t = Temp(false);
        Emit(Op::SEq, t, x, Materialize(lop));
        hits.push_back(Emit(Op::Jt, t));
      } else {
        // A string-typed label on an ordinal selector is coerced to Char before its type is
        // compared.
        if (ty->kind == TK::String) lop = Coerce(lop, tChar_, lt);
        if (!lop.type->IsOrdinal() || !SameType(lop.type, sel.type))
          FailAt(lt, "Incompatible types: '" + TypeName(sel.type) + "' and '" + TypeName(lop.type) +
                         "'");
        if (Accept(Tok::DotDot)) {
          const Type* ty2 = nullptr;
          const Token& ht = Cur();
          ConstVal hi = ParseConstExpr(ty2);
          Operand hop;
          hop.type = ty2;
          hop.isConst = true;
          hop.k = hi;
          if (ty2->kind == TK::String) hop = Coerce(hop, tChar_, ht);
          if (!SameType(hop.type, sel.type))
            FailAt(ht, "Incompatible types: '" + TypeName(sel.type) + "' and '" +
                           TypeName(hop.type) + "'");
          // A range lo..hi reaches the branch when x >= lo and x <= hi; values below lo skip the
          // upper test. With 3..5 and x 4, both tests pass.
          int skip = Emit(Op::JLt, x, ConstReg(sel.type, lop.k));
          hits.push_back(Emit(Op::JLe, x, ConstReg(sel.type, hop.k)));
          PatchHere(skip);
        } else {
          hits.push_back(Emit(Op::JEq, x, ConstReg(sel.type, lop.k)));
        }
      }
      if (!Accept(Tok::Comma)) break;
    }
    Expect(Tok::Colon);
    // When no label of this list matches, control jumps past the branch to the next list's tests.
    int next = Emit(Op::Jmp);
    PatchList(hits);
    Statement();
    // After a branch runs, a jump leads to the end of the case.
    ends.push_back(Emit(Op::Jmp));
    PatchHere(next);
    if (!Accept(Tok::Semicolon)) break;
  }
  // else takes a list of statements up to end.
  if (Accept(Tok::KwElse)) StatementList(Tok::KwEnd);
  Expect(Tok::KwEnd);
  PatchList(ends);
}

void Compiler::TryStatement() {
  ++p_;
  // The Try is emitted before the handler position is known; its a and c fields are filled in once
  // that position is reached.
  int tryAt = Emit(Op::Try);
  // The context kind is judged by scanning ahead before the body is compiled, so breaks and exits
  // in the body already emit the finally path.
  fs_->tries.push_back(
      {FinallyAhead() ? TryContext::FinallyBody : TryContext::ExceptBody, {}, ++tryIds_});
  size_t depth = fs_->tries.size() - 1;
  StatementList(Tok::KwExcept, Tok::KwFinally);
  if (Accept(Tok::KwFinally)) {
    fs_->tries[depth].kind = TryContext::FinallyBody;
    // The try body may already hold jumps here from breaks: re-read the context.
    Emit(Op::EndTry, 2);
    // For finally, the Try gets a = 1 and c = the finally block's position, where the jumps queued
    // by breaks and exits also land.
    fs_->fn->code[tryAt].a = 1;
    fs_->fn->code[tryAt].c = Here();
    PatchList(fs_->tries[depth].toFinally);
    MarkLabel();
    // Inside the finally block the context becomes FinallyBlock, so leaving it emits a different
    // EndTry.
    fs_->tries[depth].kind = TryContext::FinallyBlock;
    StatementList(Tok::KwEnd);
    Expect(Tok::KwEnd);
    fs_->tries.pop_back();
    Emit(Op::EndFin);
    return;
  }
  if (!Accept(Tok::KwExcept)) Expected("'except' or 'finally'");
  Emit(Op::EndTry, 0);
  // A body that ends normally jumps over the handler code.
  int skip = Emit(Op::Jmp);
  fs_->fn->code[tryAt].c = Here();
  MarkLabel();
  fs_->tries[depth].kind = TryContext::ExceptHandler;
  std::vector<int> ends;
  if (IsIdent("on")) {
    // The exception is fetched once into a temporary that all the on clauses share.
    int exc = Temp(true);
    Emit(Op::GetExc, exc);
    while (IsIdent("on")) {
      ++p_;
      std::string name;
      const Token& nt = Cur();
      if (Peek().kind == Tok::Colon) {
        name = ExpectIdent();
        Expect(Tok::Colon);
      }
      const Token& tt = Cur();
      std::string tn = ExpectIdent();
      Symbol* ts = Lookup(tt.key);
      if (!ts || ts->kind != SymKind::Type || ts->type->kind != TK::Exception)
        FailAt(tt, "Exception class expected but '" + tn + "' found");
      Expect(Tok::KwDo);
      int t = Temp(false);
      // Each on clause tests the exception against its class and, when it does not match, jumps to
      // the next clause.
      Emit(Op::IsExc, t, exc, ts->type->exceptionClass);
      int next = Emit(Op::Jf, t);
      scopes_.emplace_back();
      // A named handler variable is a read-only symbol in the clause's own scope, bound to the
      // exception's register.
      if (!name.empty()) {
        Symbol& s = Declare(nt, name, SymKind::Var);
        s.type = ts->type;
        s.reg = exc;
        s.level = fs_->level;
        s.readOnly = true;
      }
      Statement();
      scopes_.pop_back();
      Emit(Op::EndTry, 1);
      ends.push_back(Emit(Op::Jmp));
      PatchHere(next);
      if (!Accept(Tok::Semicolon)) break;
    }
    if (Accept(Tok::KwElse)) {
      StatementList(Tok::KwEnd);
      Emit(Op::EndTry, 1);
    } else {
      // With no else part, an exception that no clause matched reaches the same Raise a bare raise
      // statement compiles to.
      Emit(Op::Raise, 0xFFFF);
    }
  } else {
    // Without on clauses, the whole except part runs for any exception.
    StatementList(Tok::KwEnd);
    Emit(Op::EndTry, 1);
  }
  Expect(Tok::KwEnd);
  fs_->tries.pop_back();
  PatchList(ends);
  PatchHere(skip);
}

void Compiler::RaiseStatement() {
  const Token& rt = Cur();
  ++p_;
  if (Is(Tok::Semicolon) || Is(Tok::KwEnd) || Is(Tok::KwElse) || Is(Tok::KwUntil) ||
      Is(Tok::KwExcept) || Is(Tok::KwFinally)) {
    // A bare raise is accepted only when some enclosing try context, at any depth, is an except
    // handler.
    bool inHandler = false;
    for (const TryContext& t : fs_->tries)
      inHandler = inHandler || t.kind == TryContext::ExceptHandler;
    if (!inHandler) FailAt(rt, "Re-raising an exception only allowed in exception handler");
    Emit(Op::Raise, 0xFFFF);
    return;
  }
  Operand e = Expr();
  if (e.type->kind != TK::Exception) FailAt(rt, "Exception object expected");
  if (IsIdent("at")) {
    ++p_;
    Expr();
  }
  SetPos(rt);
  Emit(Op::Raise, Materialize(e));
}

void Compiler::WithStatement() {
  ++p_;
  size_t count = 0;
  for (;;) {
    const Token& at = Cur();
    Desig d = ParseDesignator();
    if (d.type->kind != TK::Record && d.type->kind != TK::Class)
      FailAt(at, "Record or class type required");
    // Each designator is evaluated once and held in a register; lookups such as the
    // function-result check in AssignOrCall consult these entries.
    Operand o = Load(d);
    Desig w;
    w.kind = Desig::Local;
    w.a = Materialize(o);
    w.type = d.type;
    withStack_.push_back(w);
    ++count;
    if (!Accept(Tok::Comma)) break;
  }
  Expect(Tok::KwDo);
  Statement();
  // Removes exactly the entries this statement pushed, leaving any outer with intact.
  withStack_.resize(withStack_.size() - count);
}

// Whether the try statement starting at the current token is a try..finally: a break
// or exit inside its body must run the finally block on the way out.
bool Compiler::FinallyAhead() const {
  // Depth counts begin, try, case and record against end, so only an except or finally at depth 0
  // belongs to this try; the scan starts at the first token of the body.
  int depth = 0;
  for (size_t k = p_; k < toks_.size(); ++k) {
    switch (toks_[k].kind) {
      case Tok::KwBegin:
      case Tok::KwTry:
      case Tok::KwCase:
      case Tok::KwRecord:
        ++depth;
        break;
      case Tok::KwEnd:
        // An end that closes more than was opened means the try's own end lies behind, with no
        // finally found.
        if (--depth < 0) return false;
        break;
      case Tok::KwExcept:
        if (depth == 0) return false;
        break;
      case Tok::KwFinally:
        if (depth == 0) return true;
        break;
      case Tok::End:
        return false;
      default:
        break;
    }
  }
  return false;
}

// Emits what leaving the open try constructs down to `depth` requires.
void Compiler::LeaveTries(size_t depth) {
  // Walks from the innermost open try outward down to depth and emits each one's exit; a
  // FinallyBody exit also jumps into its finally block through toFinally.
  for (size_t k = fs_->tries.size(); k-- > depth;) {
    TryContext& t = fs_->tries[k];
    switch (t.kind) {
      case TryContext::ExceptBody:
        Emit(Op::EndTry, 0);
        break;
      case TryContext::ExceptHandler:
      case TryContext::FinallyBlock:
        Emit(Op::EndTry, 1);
        break;
      case TryContext::FinallyBody:
        // The EndTry's c is the position just after the following Jmp, which is queued in
        // toFinally and patched to the finally block.
        Emit(Op::EndTry, 3, 0, Here() + 2);
        t.toFinally.push_back(Emit(Op::Jmp));
        break;
    }
  }
}

void Compiler::BreakContinue(bool isBreak) {
  // The token just consumed, the routine's name, is where errors are reported.
  const Token& at = toks_[p_ - 1];
  if (fs_->loops.empty()) FailAt(at, isBreak ? "BREAK outside a loop" : "CONTINUE outside a loop");
  LoopLabels& loop = fs_->loops.back();
  // Only the try contexts opened inside the loop are left.
  LeaveTries(loop.tryDepth);
  // A continue goes back through Loop so that even `while True do Continue` polls.
  if (isBreak)
    loop.breaks.push_back(Emit(Op::Jmp));
  else
    loop.continues.push_back(Emit(Op::Loop));
}

void Compiler::ExitStatement() {
  const Token& at = toks_[p_ - 1];
  if (Accept(Tok::LParen)) {
    // Exit with a value is only for functions; an Exit() with empty parentheses leaves the result
    // unchanged.
    if (!fs_->resultType) FailAt(at, "Procedures cannot return a value");
    if (!Is(Tok::RParen)) {
      Operand v = Expr();
      Desig r;
      r.kind = Desig::Local;
      // The result lives in register 0, the same register assignments to the function's name
      // write.
      r.a = 0;
      r.type = fs_->resultType;
      Store(r, v, at);
    }
    Expect(Tok::RParen);
  }
  // Exit leaves every open try in the function, then queues its jump in exitJumps.
  LeaveTries(0);
  fs_->exitJumps.push_back(Emit(Op::Jmp));
}

}  // namespace orvane::script
