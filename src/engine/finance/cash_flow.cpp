#include "finance/cash_flow.h"

#include <cmath>

#include "finance/tvm.h"

namespace orvane {

namespace {

// g(u) = Σ_{j=0}^{c−1} e^{ju} and g'(u) = Σ j·e^{ju} for u ≤ 0, where both stay bounded.
void BoundedSums(std::int64_t c, Real u, Real& g, Real& dg) {
  const Real cr = static_cast<Real>(c);
  const Real s1 = cr * (cr - 1) / 2;
  if (u == 0) {
    g = cr;
    dg = s1;
    return;
  }
  const Real em = ExpMinusOne(u), emc = ExpMinusOne(cr * u);
  g = emc / em;
  if (std::fabs(cr * u) < 1e-5L) {
    // The closed form of g' cancels here; its series does not.
    const Real s2 = (cr - 1) * cr * (2 * cr - 1) / 6, s3 = s1 * s1;
    dg = s1 + u * s2 + u * u / 2 * s3;
  } else {
    dg = (cr * (emc + 1) * em - emc * (em + 1)) / (em * em);
  }
}

Real Amount(const CashFlow& f) {
  return static_cast<double>(f.amount);
}

}  // namespace

RangeSums GeometricRange(std::int64_t first, std::int64_t count, Real t) {
  Real g, dg;
  if (t <= 0) {
    BoundedSums(count, t, g, dg);
    const Real scale = std::exp(static_cast<Real>(first) * t);
    return {scale * g, scale * (static_cast<Real>(first) * g + dg)};
  }
  // Counted down from the last index, so that every factor but the first stays bounded.
  const std::int64_t last = first + count - 1;
  BoundedSums(count, -t, g, dg);
  const Real scale = std::exp(static_cast<Real>(last) * t);
  return {scale * g, scale * (static_cast<Real>(last) * g - dg)};
}

std::int64_t FlowCount(std::span<const CashFlow> flows) {
  std::int64_t m = 0;
  for (const CashFlow& f : flows)
    if (f.count > 0) m += f.count;
  return m;
}

Real NetPresentValue(Real i, std::span<const CashFlow> flows, int b) {
  if (!(i > -1)) throw EInvalidArgument("NetPresentValue");
  const Real t = -LnOnePlus(i);
  Real s = 0;
  std::int64_t k = 0;
  for (const CashFlow& f : flows) {
    if (f.count <= 0) continue;
    const Real a = Amount(f);
    if (a != 0) s += a * GeometricRange(k, f.count, t).sum;
    k += f.count;
  }
  if (b == 0) s /= 1 + i;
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
    Real neg = 0, pos = 0, dneg = 0, dpos = 0;
    std::int64_t k = 0;
    for (const CashFlow& f : flows) {
      if (f.count <= 0) continue;
      const Real a = Amount(f);
      const RangeSums r = GeometricRange(k, f.count, t);
      if (a < 0) {
        neg += a * r.sum;
        dneg += a * r.weighted;
      } else {
        pos += a * r.sum;
        dpos += a * r.weighted;
      }
      k += f.count;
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
