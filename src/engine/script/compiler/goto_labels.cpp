// `label`, `goto` and labelled statements, within one routine.
#include "engine/script/compiler/compiler.h"

namespace orvane::script {

namespace {

// An integer label is keyed by its decimal value, so its written form and its parsed value name
// the same label; an identifier uses the token's key.
std::string LabelKey(const Token& t) {
  return t.kind == Tok::IntLit ? std::to_string(t.intValue) : t.key;
}

}  // namespace

void Compiler::ParseLabelSection() {
  for (;;) {
    const Token& t = Cur();
    if (!Is(Tok::Ident) && !Is(Tok::IntLit)) Expected("label");
    // emplace reports false when the key is present, so naming a label twice in the same label
    // section or routine fails here.
    if (!fs_->labels.emplace(LabelKey(t), LabelInfo{}).second)
      FailAt(t, "Identifier redeclared: '" + (t.kind == Tok::IntLit ? LabelKey(t) : t.text) + "'");
    ++p_;
    if (!Accept(Tok::Comma)) break;
  }
  Expect(Tok::Semicolon);
}

// A name starts a labelled statement only when a colon follows and the routine declared it as a
// label; otherwise it is parsed as something else.
bool Compiler::LabelAhead() const {
  return (Is(Tok::Ident) || Is(Tok::IntLit)) && Peek().kind == Tok::Colon &&
         fs_->labels.count(LabelKey(Cur()));
}

// Two code positions share a try nesting only when these lists of id and kind, taken in fs_->tries
// order, compare equal.
std::vector<std::pair<int, int>> Compiler::TryPath() const {
  std::vector<std::pair<int, int>> path;
  for (const TryContext& t : fs_->tries) path.push_back({t.id, t.kind});
  return path;
}

void Compiler::DefineLabel() {
  const Token& t = Cur();
  LabelInfo& label = fs_->labels[LabelKey(t)];
  if (label.at >= 0) FailAt(t, "Label already defined");
  // Forward gotos stored their try path at the first one; the label must sit in the same nesting,
  // and the error points at that first goto.
  if (!label.jumps.empty() && label.tries != TryPath())
    FailAt(label.firstGoto, "Goto into or out of a try block is not allowed");
  label.at = Here();
  label.tries = TryPath();
  // Resolves every pending forward jump to this position; the p_ += 2 below steps over the name
  // and the colon.
  PatchList(label.jumps);
  MarkLabel();
  p_ += 2;
}

void Compiler::GotoStatement() {
  ++p_;
  const Token& t = Cur();
  if (!Is(Tok::Ident) && !Is(Tok::IntLit)) Expected("label");
  auto it = fs_->labels.find(LabelKey(t));
  if (it == fs_->labels.end())
    FailAt(t, "Label not declared: '" + (t.kind == Tok::IntLit ? LabelKey(t) : t.text) + "'");
  ++p_;
  LabelInfo& label = it->second;
  SetPos(t);
  // A backward goto jumps straight to the known position and must leave from the same try nesting.
  if (label.at >= 0) {
    if (label.tries != TryPath()) FailAt(t, "Goto into or out of a try block is not allowed");
    Emit(Op::Loop, 0, 0, label.at);  // a jump back polls the interrupt, as loops do
    return;
  }
  // The first forward goto fixes the try path and the token used in later errors; each later one
  // must match that path.
  if (label.jumps.empty()) {
    label.firstGoto = t;
    label.tries = TryPath();
  } else if (label.tries != TryPath()) {
    FailAt(t, "Goto into or out of a try block is not allowed");
  }
  label.jumps.push_back(Emit(Op::Jmp));
}

// A declared label that is never used is accepted; only one reached by a goto but never defined
// fails.
void Compiler::CheckLabels() {
  for (const auto& [key, label] : fs_->labels)
    if (label.at < 0 && !label.jumps.empty())
      FailAt(label.firstGoto, "Label used but not defined: '" + label.firstGoto.text + "'");
}

}  // namespace orvane::script
