// Float expressions as chains: `s := s + x * 0.3 - i / 8` becomes x * 0.3 and i / 8 into
// temporaries, then one FChain instruction that keeps the running value inside the FPU.
// An 80-bit value written to memory and read straight back stalls the CPU (the store
// cannot be forwarded), so every temporary on the path from a variable's old value to its
// new one costs about as much as the arithmetic itself; a loop that accumulates is bound
// by that path. For the same reason consecutive float assignments join one chain, and a
// for loop whose body is one chain becomes an FChainLoop that runs the loop itself.
#include <algorithm>

#include "engine/script/compiler/compiler.h"

namespace orvane::script {

namespace {

bool ProducesFloat(Op op) {
  switch (op) {
    case Op::FAdd:
    case Op::FSub:
    case Op::FMul:
    case Op::FDiv:
    case Op::FMulAdd:
    case Op::FMulSub:
    case Op::FAddI:
    case Op::FSubI:
    case Op::FISub:
    case Op::FMulI:
    case Op::FDivI:
    case Op::FIDiv:
    case Op::FChain:
      return true;
    default:
      return false;
  }
}

// Instructions that only compute `a` from registers: moving another such computation
// past them changes nothing but which of two faults would be reported first.
bool Pure(Op op) {
  switch (op) {
    case Op::Mov:
    case Op::GetEl:
    case Op::GetFld:
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Add32:
    case Op::Sub32:
    case Op::Mul32:
    case Op::Div:
    case Op::Mod:
    case Op::Neg:
    case Op::Neg32:
    case Op::And:
    case Op::Or:
    case Op::Xor:
    case Op::Not:
    case Op::NotB:
    case Op::Shl:
    case Op::Shr:
    case Op::Shl32:
    case Op::Shr32:
    case Op::Narrow:
    case Op::FNeg:
    case Op::I2F:
      return true;
    default:
      return ProducesFloat(op);
  }
}

// The chain's last step stores its value to reg already (a rounding store).
bool StoresLast(const std::vector<ChainStep>& steps, int reg) {
  return !steps.empty() && ChainStores(steps.back().op) && steps.back().reg == reg;
}

}  // namespace

// The registers a float-producing instruction reads.
std::vector<int> Compiler::ChainSources(const Instr& in) const {
  const Function* fn = fs_->fn;
  switch (in.op) {
    case Op::FMulAdd:
    case Op::FMulSub:
      return {in.b, in.c & 0xFFFF, static_cast<int>(static_cast<uint32_t>(in.c) >> 16)};
    case Op::FChain: {
      std::vector<int> regs{in.b};
      for (int k = 0; k < in.d; ++k) regs.push_back(fn->chainSteps[in.c + k].reg);
      return regs;
    }
    default:
      return {in.b, in.c};
  }
}

// The instruction that computed temporary `reg`, when it is a float computation that can
// move to the end of the code: nothing after it reads `reg` or writes what it reads, and
// no jump lands in between. -1 otherwise.
int Compiler::MovableProducer(int reg) const {
  const auto& code = fs_->fn->code;
  int end = Here();
  int p = end - 1;
  while (p >= lastLabel_ && code[p].a != reg) --p;
  if (p < lastLabel_ || !ProducesFloat(code[p].op)) return -1;
  std::vector<int> sources = ChainSources(code[p]);
  for (int k = p + 1; k < end; ++k) {
    const Instr& in = code[k];
    if (!Pure(in.op) || in.b == reg || in.c == reg) return -1;
    if (std::find(sources.begin(), sources.end(), in.a) != sources.end()) return -1;
    if (in.op == Op::FChain || in.op == Op::FMulAdd || in.op == Op::FMulSub) {
      std::vector<int> reads = ChainSources(in);
      if (std::find(reads.begin(), reads.end(), reg) != reads.end()) return -1;
    }
  }
  return p;
}

// A float instruction as a chain: its starting register and its steps (kChainAux added
// to each op when it is to run on the auxiliary). False for a chain that has an auxiliary
// of its own.
bool Compiler::AsChain(const Instr& in, SourcePos at, uint8_t aux, ChainParts& out) const {
  const Function* fn = fs_->fn;
  auto step = [&](uint8_t op, int reg, SourcePos where) {
    out.steps.push_back({static_cast<uint8_t>(op + aux), static_cast<uint16_t>(reg)});
    out.places.push_back(where);
  };
  out.start = in.b;
  switch (in.op) {
    case Op::FAdd:
      step(kChainAdd, in.c, at);
      break;
    case Op::FSub:
      step(kChainSub, in.c, at);
      break;
    case Op::FMul:
      step(kChainMul, in.c, at);
      break;
    case Op::FDiv:
      step(kChainDiv, in.c, at);
      break;
    case Op::FMulAdd:  // b + x * y = x * y + b exactly: addition commutes
    case Op::FMulSub:
      out.start = in.c & 0xFFFF;
      step(kChainMul, static_cast<int>(static_cast<uint32_t>(in.c) >> 16), at);
      step(in.op == Op::FMulAdd ? kChainAdd : kChainRSub, in.b, at);
      break;
    case Op::FAddI:
      step(kChainAddI, in.c, at);
      break;
    case Op::FSubI:
      step(kChainSubI, in.c, at);
      break;
    case Op::FMulI:
      step(kChainMulI, in.c, at);
      break;
    case Op::FDivI:
      step(kChainDivI, in.c, at);
      break;
    case Op::FISub:
      out.start = in.c;
      step(kChainRSubI, in.b, at);
      break;
    case Op::FIDiv:
      out.start = in.c;
      step(kChainRDivI, in.b, at);
      break;
    case Op::FChain:
      // without its mirrors: whoever takes the steps in assigns them anew
      for (int k = 0; k < in.d; ++k) {
        ChainStep s = fn->chainSteps[in.c + k];
        if ((s.op & ~(kChainSlot0 | kChainSlot1)) == kChainMirror) continue;
        s.op &= ~(kChainSlot0 | kChainSlot1);
        if (aux && s.op >= kChainAux) return false;  // one auxiliary only, and no stores
        step(s.op, s.reg, fn->chainPositions[in.c + k]);
      }
      break;
    default:
      return false;
  }
  if (in.op != Op::FChain && in.d) {  // it rounds to its variable: so does the chain
    if (aux) return false;
    out.steps.push_back(
        {static_cast<uint8_t>((in.d & 3) == 1 ? kChainStore8 : kChainStore4), in.a});
    out.places.push_back(fn->chainPositions[(in.d >> 2) - 1]);
  }
  return true;
}

// dst := a <code> b as one chain, taking in the float computations that produced a and
// b (when they are temporaries) so that no intermediate value goes through memory.
bool Compiler::ChainFloat(Op code, int dst, int a, int b, bool aTemp, bool bTemp) {
  if (a == b) return false;
  Function* fn = fs_->fn;
  int p = aTemp ? MovableProducer(a) : -1;
  if (aTemp && p < 0) return false;
  int q = bTemp ? MovableProducer(b) : -1;
  if (p < 0 && q < 0) return false;
  ChainParts left, right;
  if (p >= 0) {
    if (!AsChain(fn->code[p], fn->positions[p], 0, left)) return false;
  } else {
    left.start = a;
  }
  if (q >= 0 && !AsChain(fn->code[q], fn->positions[q], kChainAux, right)) q = -1;
  if (p < 0 && q < 0) return false;
  int opIndex = code == Op::FAdd ? 0 : code == Op::FSub ? 1 : code == Op::FMul ? 2 : 3;
  if (q >= 0) {
    // b's computation reads nothing a's writes: a is a temporary only this reads
    left.steps.push_back({kChainLoadAux, static_cast<uint16_t>(right.start)});
    left.places.push_back(fn->positions[q]);
    left.steps.insert(left.steps.end(), right.steps.begin(), right.steps.end());
    left.places.insert(left.places.end(), right.places.begin(), right.places.end());
    left.steps.push_back({static_cast<uint8_t>(kChainAddAux + opIndex), 0});
  } else {
    static const uint8_t ops[] = {kChainAdd, kChainSub, kChainMul, kChainDiv};
    left.steps.push_back({ops[opIndex], static_cast<uint16_t>(b)});
  }
  left.places.push_back(pos_);
  if (left.steps.size() > 0xFFFF) return false;

  // Both producers leave their places; the chain comes last.
  for (int k : {std::max(p, q), std::min(p, q)})
    if (k >= 0) RemoveInstr(k);
  EmitChain(dst, left);
  return true;
}

// dst := a <code> b when only b's computation can join a chain (it has an auxiliary of
// its own, or a is no computation): b's chain, then a from the other side. a + b is b + a
// exactly, and the reversed forms compute a - b and a / b themselves.
bool Compiler::ChainReversed(Op code, int dst, int a, int b) {
  if (a == b) return false;
  Function* fn = fs_->fn;
  int q = MovableProducer(b);
  if (q < 0) return false;
  ChainParts parts;
  if (!AsChain(fn->code[q], fn->positions[q], 0, parts) || parts.steps.size() >= 0xFFFF)
    return false;
  static const uint8_t ops[] = {kChainAdd, kChainRSub, kChainMul, kChainRDiv};
  int opIndex = code == Op::FAdd ? 0 : code == Op::FSub ? 1 : code == Op::FMul ? 2 : 3;
  parts.steps.push_back({ops[opIndex], static_cast<uint16_t>(a)});
  parts.places.push_back(pos_);
  RemoveInstr(q);
  EmitChain(dst, parts);
  return true;
}

// reg := src rounded to a Double or Single (round 8 or 4), where src is the temporary the
// last instruction computed: a single instruction then writes reg and rounds its own
// result, a chain ends in a rounding store, so the value never goes through memory in 80
// bits on its way to the variable.
bool Compiler::StoreRounded(int reg, int src, int round) {
  if ((round != 8 && round != 4) || reg == src) return false;
  Function* fn = fs_->fn;
  int last = Here() - 1;
  if (last < 0 || lastLabel_ > last) return false;
  const Instr in = fn->code[last];
  if (in.a != src) return false;
  if (in.op != Op::FChain && (ProducesFloat(in.op) || in.op == Op::I2F) &&
      fn->chainPositions.size() < 0x3FFF) {
    // One instruction rounds its own result: cheaper than a chain of one step. The
    // assignment's place, where an overflow is reported, goes beside the chains' places.
    int place = static_cast<int>(fn->chainSteps.size());
    fn->chainSteps.push_back({kChainStore, static_cast<uint16_t>(reg)});
    fn->chainPositions.push_back(pos_);
    Instr& w = fn->code[last];
    w.a = static_cast<uint16_t>(reg);
    w.d = static_cast<uint16_t>((round == 8 ? 1 : 2) | ((place + 1) << 2));
    return true;
  }
  ChainParts parts;
  if (!ProducesFloat(in.op) || !AsChain(in, fn->positions[last], 0, parts)) return false;
  if (parts.steps.size() >= 0xFFFF) return false;
  parts.steps.push_back(
      {static_cast<uint8_t>(round == 8 ? kChainStore8 : kChainStore4), static_cast<uint16_t>(reg)});
  parts.places.push_back(pos_);
  RemoveInstr(last);
  EmitChain(reg, parts);
  return true;
}

void Compiler::RemoveInstr(int k) {
  Function* fn = fs_->fn;
  // A chain that is the newest in the step table gives its place back.
  const Instr& gone = fn->code[k];
  if (gone.op == Op::FChain && static_cast<size_t>(gone.c) + gone.d == fn->chainSteps.size()) {
    fn->chainSteps.resize(gone.c);
    fn->chainPositions.resize(gone.c);
  }
  fn->code.erase(fn->code.begin() + k);
  fn->positions.erase(fn->positions.begin() + k);
}

void Compiler::EmitChain(int dst, const ChainParts& parts) {
  Function* fn = fs_->fn;
  Instr in{Op::FChain, static_cast<uint16_t>(dst), static_cast<uint16_t>(parts.start),
           static_cast<uint16_t>(parts.steps.size()), static_cast<int32_t>(fn->chainSteps.size())};
  fn->chainSteps.insert(fn->chainSteps.end(), parts.steps.begin(), parts.steps.end());
  fn->chainPositions.insert(fn->chainPositions.end(), parts.places.begin(), parts.places.end());
  fn->code.push_back(in);
  fn->positions.push_back(pos_);
}

// Gives the first two variables the chain both stores and reads a slot in the FPU.
void Compiler::MirrorStores(ChainParts& parts) const {
  auto readsReg = [](const ChainStep& s) {
    int basic = s.op & (kChainAux - 1);
    return s.op < kChainLoadAux ? ChainReadsReal(basic)
                                : s.op == kChainLoadAux || s.op == kChainLoad;
  };
  std::vector<int> slots;
  for (const ChainStep& s : parts.steps) {
    if (!ChainStores(s.op) || slots.size() == 2) continue;
    if (std::find(slots.begin(), slots.end(), s.reg) != slots.end()) continue;
    bool read = std::any_of(parts.steps.begin(), parts.steps.end(),
                            [&](const ChainStep& r) { return readsReg(r) && r.reg == s.reg; });
    if (read) slots.push_back(s.reg);
  }
  if (slots.empty()) return;
  static const uint8_t slotBits[] = {kChainSlot0, kChainSlot1};
  for (ChainStep& s : parts.steps) {
    auto it = std::find(slots.begin(), slots.end(), s.reg);
    if (it != slots.end() && (readsReg(s) || ChainStores(s.op)))
      s.op += slotBits[it - slots.begin()];
  }
  std::vector<ChainStep> mirrors;
  for (size_t j = 0; j < slots.size(); ++j)
    mirrors.push_back(
        {static_cast<uint8_t>(kChainMirror + slotBits[j]), static_cast<uint16_t>(slots[j])});
  parts.steps.insert(parts.steps.begin(), mirrors.begin(), mirrors.end());
  parts.places.insert(parts.places.begin(), mirrors.size(), parts.places.front());
}

// A statement that compiled to one float computation, right after another: both become
// one chain. Nothing may jump to the second.
void Compiler::MergeFloatStatements(int start) {
  Function* fn = fs_->fn;
  if (Here() != start + 1 || start < 1 || lastLabel_ >= start) return;
  const Instr first = fn->code[start - 1], second = fn->code[start];
  if (!ProducesFloat(first.op) || !ProducesFloat(second.op)) return;
  ChainParts merged, next;
  if (!AsChain(first, fn->positions[start - 1], 0, merged) ||
      !AsChain(second, fn->positions[start], 0, next))
    return;
  size_t steps = merged.steps.size() + next.steps.size() + 6;
  if (steps > 0xFFFF) return;
  if (!StoresLast(merged.steps, first.a)) {
    merged.steps.push_back({kChainStore, first.a});
    merged.places.push_back(fn->positions[start - 1]);
  }
  if (next.start != first.a) {  // else the value is at hand
    merged.steps.push_back({kChainLoad, static_cast<uint16_t>(next.start)});
    merged.places.push_back(fn->positions[start]);
  }
  merged.steps.insert(merged.steps.end(), next.steps.begin(), next.steps.end());
  merged.places.insert(merged.places.end(), next.places.begin(), next.places.end());
  MirrorStores(merged);
  SourcePos at = fn->positions[start];
  RemoveInstr(start);
  RemoveInstr(start - 1);
  SourcePos saved = pos_;
  pos_ = at;
  EmitChain(second.a, merged);
  pos_ = saved;
}

// A for loop whose body is one chain (the instruction before the loop's ForInc/ForDec,
// which jumps back to it): the chain runs the loop itself, keeping the variables it
// stores in the FPU from one pass to the next.
void Compiler::ChainLoop(int body) {
  Function* fn = fs_->fn;
  int next = Here() - 1;
  if (body != next - 1) return;
  // (a body that is one instruction rounding to its variable is a chain of its own)
  const Op op = fn->code[body].op;
  if (!(op == Op::FChain || (ProducesFloat(op) && fn->code[body].d))) return;
  const Instr chain = fn->code[body];
  ChainParts parts;
  if (!AsChain(chain, fn->positions[body], 0, parts) || parts.steps.size() + 6 > 0xFFFF) return;
  parts.steps.insert(parts.steps.begin(), {kChainLoad, static_cast<uint16_t>(parts.start)});
  parts.places.insert(parts.places.begin(), parts.places.front());
  if (!StoresLast(parts.steps, chain.a)) {
    parts.steps.push_back({kChainStore, chain.a});
    parts.places.push_back(fn->positions[body]);
  }
  size_t before = parts.steps.size();
  MirrorStores(parts);
  Instr forStep = fn->code[next];
  SourcePos forPos = fn->positions[next], chainPos = fn->positions[body];
  RemoveInstr(next);
  RemoveInstr(body);
  SourcePos saved = pos_;
  pos_ = chainPos;
  EmitChain(chain.a, parts);
  Instr& in = fn->code.back();
  in.op = Op::FChainLoop;
  in.b = static_cast<uint16_t>(parts.steps.size() - before);  // the mirrors run once
  fn->code.push_back(forStep);
  fn->positions.push_back(forPos);
  pos_ = saved;
}

}  // namespace orvane::script
