#include "engine/finance/cash_flow.h"

#include <cmath>

#include "engine/finance/tvm.h"

namespace orvane {

namespace {

// One entry of c equal flows as a block of Horner's rule in x = e^t: the block's own sum
// g = Σ_{j=0}^{c−1} x^j with g' = dg/dt, and the factor x^c that carries what follows.
struct Block {
  Real g, dg, xc;
};

Block MakeBlock(std::int32_t c, Real t, Real x) {
  if (c == 1) return {1, 0, x};
  const Real cr = c;
  const Real s1 = cr * (cr - 1) / 2;
  if (t == 0) return {cr, s1, 1};
  const Real em = ExpMinusOne(t), emc = ExpMinusOne(cr * t);
  Block b{emc / em, 0, emc + 1};
  if (std::fabs(cr * t) < 1e-5L) {
    // The closed form of g' cancels here; its series does not. Σj, Σj², Σj³ over 0..c−1.
    const Real s2 = (cr - 1) * cr * (2 * cr - 1) / 6, s3 = s1 * s1;
    b.dg = s1 + t * s2 + t * t / 2 * s3;
  } else {
    b.dg = (cr * (emc + 1) * em - emc * (em + 1)) / (em * em);
  }
  return b;
}

Real Amount(const CashFlow& f) {
  return static_cast<double>(f.amount);
}

}  // namespace

std::int64_t FlowCount(std::span<const CashFlow> flows) {
  std::int64_t m = 0;
  for (const CashFlow& f : flows)
    if (f.count > 0) m += f.count;
  return m;
}

Real NetPresentValue(Real i, std::span<const CashFlow> flows, int b) {
  if (!(i > -1)) throw EInvalidArgument("NetPresentValue");
  const Real x = 1 / (1 + i), t = -LnOnePlus(i);
  Real s = 0;
  for (auto f = flows.rbegin(); f != flows.rend(); ++f) {
    if (f->count <= 0) continue;
    const Block blk = MakeBlock(f->count, t, x);
    s = blk.xc * s + Amount(*f) * blk.g;
  }
  if (b == 0) s *= x;
  return s;
}

Real InternalRateOfReturn(Real guess, std::span<const CashFlow> flows) {
  // Sign test: the flows up to the last negative one, added up, stay below 0 all along:
  // then the search starts at a rate of 0.
  std::size_t lastNegative = flows.size();
  for (std::size_t j = 0; j < flows.size(); ++j)
    if (flows[j].count > 0 && Amount(flows[j]) < 0) lastNegative = j;
  bool startAtZero = lastNegative < flows.size();
  Real partial = 0;
  for (std::size_t j = 0; startAtZero && j <= lastNegative; ++j) {
    if (flows[j].count <= 0) continue;
    const Real a = Amount(flows[j]);
    // Within an entry the partial sums move one way: its first and last are the extremes.
    if (partial + a >= 0 || partial + a * flows[j].count >= 0) startAtZero = false;
    partial += a * flows[j].count;
  }
  Real t = 0;
  if (!startAtZero) {
    if (!(guess > -1)) throw EInvalidArgument("InternalRateOfReturn");
    t = -LnOnePlus(guess);
  }
  for (int step = 0; step < 15; ++step) {
    // Horner's rule from the last flow back, with the t-derivatives alongside.
    const Real x = std::exp(t);
    Real neg = 0, pos = 0, dneg = 0, dpos = 0;
    for (auto f = flows.rbegin(); f != flows.rend(); ++f) {
      if (f->count <= 0) continue;
      const Block blk = MakeBlock(f->count, t, x);
      const Real c = f->count;
      dneg = blk.xc * (dneg + c * neg);
      dpos = blk.xc * (dpos + c * pos);
      neg *= blk.xc;
      pos *= blk.xc;
      const Real a = Amount(*f);
      if (a < 0) {
        neg += a * blk.g;
        dneg += a * blk.dg;
      } else {
        pos += a * blk.g;
        dpos += a * blk.dg;
      }
    }
    if (!(neg < pos)) throw EInvalidArgument("InternalRateOfReturn");
    if (neg >= 0 || pos <= 0) return -1;
    const Real delta = std::log(-neg / pos) / (dneg / neg - dpos / pos);
    t -= delta;
    if (!std::isfinite(t)) throw EInvalidArgument("InternalRateOfReturn");
    if (RelativelySmall(delta, t)) return ExpMinusOne(-t);
  }
  throw EInvalidArgument("InternalRateOfReturn");
}

}  // namespace orvane
