// User routines that share a name (`overload`): the call picks the declaration whose
// parameters fit its arguments best, as Delphi does.
#include <climits>

#include "engine/script/compiler/compiler.h"

namespace orvane::script {

bool Compiler::SameSignature(const Signature& a, const Signature& b) const {
  if (a.params.size() != b.params.size() || a.IsFunction() != b.IsFunction()) return false;
  for (size_t k = 0; k < a.params.size(); ++k) {
    const Param &x = a.params[k], &y = b.params[k];
    bool xRef = x.mode == ParamMode::Var || x.mode == ParamMode::Out;
    bool yRef = y.mode == ParamMode::Var || y.mode == ParamMode::Out;
    if (xRef != yRef || !SameType(x.type, y.type)) return false;
    if (x.type->kind == TK::Int && x.type->bits != y.type->bits) return false;
    if (x.type->kind == TK::Float && x.type->FloatCode() != y.type->FloatCode()) return false;
  }
  return true;
}

// The types of the arguments of the call at the current token, found by compiling them
// and then taking back everything that compiling did. An open array constructor `[...]`
// gives a null type.
std::vector<const Type*> Compiler::ArgumentTypes() {
  std::vector<const Type*> types;
  if (!Is(Tok::LParen)) return types;
  Function* fn = fs_->fn;
  size_t at = p_, code = fn->code.size(), al = fn->argLists.size(), steps = fn->chainSteps.size();
  size_t mark = TempMark();
  SourcePos pos = pos_;
  int label = lastLabel_;
  ++p_;
  if (!Is(Tok::RParen)) {
    for (;;) {
      if (Is(Tok::LBracket)) {
        int depth = 0;
        do {
          if (Is(Tok::LBracket)) ++depth;
          if (Is(Tok::RBracket)) --depth;
          if (Is(Tok::End)) Fail("']' expected but end of file found");
          ++p_;
        } while (depth > 0);
        types.push_back(nullptr);
      } else {
        types.push_back(Expr().type);
      }
      if (!Accept(Tok::Comma)) break;
    }
  }
  FreeTemps(mark);
  fn->code.resize(code);
  fn->positions.resize(code);
  fn->argLists.resize(al);
  fn->chainSteps.resize(steps);
  fn->chainPositions.resize(steps);
  p_ = at;
  pos_ = pos;
  lastLabel_ = label;
  return types;
}

// How well argument type `a` fits parameter `p`: 0 exactly, more for each kind of
// conversion, -1 not at all.
int Compiler::ArgumentFit(const Param& p, const Type* a) const {
  const Type* t = p.type;
  bool byRef = p.mode == ParamMode::Var || p.mode == ParamMode::Out;
  if (!a) return t->kind == TK::DynArray && !byRef ? 0 : -1;
  bool exact = SameType(t, a) && !(t->kind == TK::Int && t->bits != a->bits) &&
               !(t->kind == TK::Float && t->floatBytes != a->floatBytes);
  if (exact) return 0;
  if (byRef) return -1;
  if (t->kind == TK::Int && a->kind == TK::Int) return t->bits >= a->bits ? 1 : 2;
  if (t->kind == TK::Float && a->kind == TK::Float) return t->floatBytes >= a->floatBytes ? 1 : 2;
  if (t->kind == TK::Float && a->kind == TK::Int) return 3;
  if (t->kind == TK::String && a->kind == TK::Char) return 3;
  return Assignable(t, a) ? 4 : -1;
}

Symbol& Compiler::ResolveOverload(Symbol& s, const Token& at) {
  std::vector<const Type*> args = ArgumentTypes();
  Symbol* best = nullptr;
  int bestScore = INT_MAX;
  std::vector<Symbol*> candidates{&s};
  for (const std::string& key : s.userOverloads)
    if (Symbol* alt = Lookup(key)) candidates.push_back(alt);
  for (Symbol* c : candidates) {
    const auto& params = c->sig->params;
    if (args.size() > params.size()) continue;
    int score = 0;
    for (size_t k = 0; k < params.size() && score >= 0; ++k) {
      if (k >= args.size()) {
        if (!params[k].hasDefault) score = -1;
        continue;
      }
      int fit = ArgumentFit(params[k], args[k]);
      score = fit < 0 ? -1 : score + fit;
    }
    if (score >= 0 && score < bestScore) {
      best = c;
      bestScore = score;
    }
  }
  if (!best)
    FailAt(at, "There is no overloaded version of '" + s.name +
                   "' that can be called with these arguments");
  return *best;
}

}  // namespace orvane::script
