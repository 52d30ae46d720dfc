// Incomplete gamma and beta functions, the complementary error function and the inverse
// normal distribution. The tolerances (3e-7) are single-precision ones on purpose: the
// statistics window shows six decimals.
#include <array>
#include <cmath>

#include "engine/stats/maths.h"

namespace orvane::stats {

namespace {
// The single relative stopping threshold used by the gamma series and by both continued fractions.
constexpr Real kEps = 3e-7L;
}

// The lower regularized gamma P(a,x) as a series. Each term is the previous one times x/(a+n), for
// at most 300 terms. The loop stops once a term falls below kEps times the running sum. The sum is
// then scaled by exp(a ln x - x - lnΓ(a)).
Real GammaSeries(Real a, Real x) {
  // A zero x returns 0 before the sign check and before log(x) is taken.
  if (NearZero(x)) return 0;
  if (x < 0) throw EStatisticsInvalidArgument("Gamma: GSER: Invalid argument");
  Real ap = a;
  Real del = 1 / a;
  Real sum = del;
  for (int n = 1; n <= 300; ++n) {
    ap += 1;
    del *= x / ap;
    sum += del;
    if (std::fabs(sum) * kEps > std::fabs(del)) {
      return sum * std::exp(a * std::log(x) - x - LnGamma(a));
    }
  }
  throw EStatisticsOverflow("Gamma: GSER: Overflow: Argument a is too large or itmax is too small");
}

// The upper regularized gamma Q(a,x) as the ratio b1/a1 of continued-fraction convergents. fac =
// 1/a1 rescales all four terms at each step so they stay in range.
Real GammaContinuedFraction(Real a, Real x) {
  Real gOld = 0;
  Real g = 0;
  Real a0 = 1;
  Real a1 = x;
  Real b0 = 0;
  Real b1 = 1;
  Real fac = 1;
  bool converged = false;
  for (int n = 1; n <= 100; ++n) {
    const Real an = n - a;
    a0 = (a1 + a0 * an) * fac;
    b0 = (b1 + b0 * an) * fac;
    a1 = x * a0 + a1 * n * fac;
    b1 = x * b0 + b1 * n * fac;
    // A vanishing a1 skips that step's rescaling and convergence test, since both divide by it.
    if (!NearZero(a1)) {
      fac = 1 / a1;
      g = b1 * fac;
      if (std::fabs((g - gOld) / g) < kEps) {
        converged = true;
        break;
      }
      gOld = g;
    }
  }
  // If 100 steps do not converge, the last accepted convergent is used. It stays 0 if a1 was never
  // nonzero.
  if (!converged) g = gOld;
  return g * std::exp(a * std::log(x) - x - LnGamma(a));
}

// Uses the form that converges faster. With a = 2, x = 2.5 < 3 takes the series, while x = 4 takes
// one minus the fraction.
Real GammaP(Real a, Real x) {
  if (x < 0 || a <= 0) throw EStatisticsInvalidArgument("Gamma: GAMMP: Invalid argument");
  if (x < a + 1) return GammaSeries(a, x);
  return 1 - GammaContinuedFraction(a, x);
}

// Mirrors GammaP, with the same split at x = a + 1.
Real GammaQ(Real a, Real x) {
  if (x < 0 || a <= 0) throw EStatisticsInvalidArgument("Gamma: GAMMQ: Invalid argument");
  if (x < a + 1) return 1 - GammaSeries(a, x);
  return GammaContinuedFraction(a, x);
}

// The continued fraction of the incomplete beta. Each pass does one even and one odd step, with
// the two d coefficients. The convergents are divided by bpp, which is why bz resets to 1. The
// loop stops when az changes by less than kEps relative to itself.
Real BetaContinuedFraction(Real a, Real b, Real x) {
  Real am = 1;
  Real bm = 1;
  Real az = 1;
  const Real qab = a + b;
  const Real qap = a + 1;
  const Real qam = a - 1;
  Real bz = 1 - qab * x / qap;
  for (int m = 1; m <= 100; ++m) {
    const Real em = m;
    const Real tem = em + em;
    Real d = em * (b - em) * x / ((qam + tem) * (a + tem));
    const Real ap = az + d * am;
    const Real bp = bz + d * bm;
    d = -(a + em) * (qab + em) * x / ((a + tem) * (qap + tem));
    const Real app = ap + d * az;
    const Real bpp = bp + d * bz;
    const Real old = az;
    am = ap / bpp;
    bm = bp / bpp;
    az = app / bpp;
    bz = 1;
    if (std::fabs(az) * kEps > std::fabs(az - old)) return az;
  }
  throw EStatisticsOverflow("Beta: BETACF: Argument a or b is too big or itmax is too small");
}

// Uses the symmetry I_x(a,b) = 1 - I_{1-x}(b,a) so the fraction runs where it converges fast. With
// a = 2, b = 3 the threshold is 3/7 ≈ 0.4286, so x = 0.5 uses the swapped form.
Real BetaI(Real a, Real b, Real x) {
  if (x < 0 || x > 1) throw EStatisticsInvalidArgument("Beta: BETAI: Invalid argument");
  Real bt = 0;
  // The prefactor x^a(1-x)^b/B(a,b) stays 0 at the ends, where a log would be infinite. For
  // positive a and b, x = 0 then gives 0 and x = 1 gives 1.
  if (!NearZero(x) && !NearOne(x)) {
    bt = std::exp(LnGamma(a + b) - LnGamma(a) - LnGamma(b) + a * std::log(x) + b * std::log(1 - x));
  }
  if (x >= (a + 1) / (a + b + 2)) return 1 - bt * BetaContinuedFraction(b, a, 1 - x) / b;
  return bt * BetaContinuedFraction(a, b, x) / a;
}

// For x ≥ 0, erfc(x) = Q(1/2, x²). For negative x, erfc(x) = 1 + erf(|x|) = 1 + P(1/2, x²), so x =
// -1 gives about 1.8427.
Real Erfc(Real x) {
  if (x >= 0) return GammaQ(0.5L, x * x);
  return 1 + GammaP(0.5L, x * x);
}

namespace {

// Cephes' inverse normal tables, descending powers.
constexpr std::array<Real, 5> kP0 = {-59.9633501014107895L, 98.0010754185999661L,
                                     -56.6762857469070293L, 13.9312609387279680L,
                                     -1.23916583867381258L};
constexpr std::array<Real, 9> kQ0 = {1.0L,
                                     1.95448858338141760L,
                                     4.67627912898881538L,
                                     86.3602421390890591L,
                                     -225.462687854119371L,
                                     200.260212380060660L,
                                     -82.0372256168333340L,
                                     15.9056225126211696L,
                                     -1.18331621121330003L};
constexpr std::array<Real, 9> kP1 = {
    4.05544892305962420L,   31.5251094599893866L,    57.1628192246421288L,
    44.0805073893200835L,   14.6849561928858024L,    2.18663306850790268L,
    -0.140256079171354496L, -0.0350424626827848203L, -0.000857456785154685414L};
constexpr std::array<Real, 9> kQ1 = {1.0L,
                                     15.7799883256466749L,
                                     45.3907635128879210L,
                                     41.3172038254672030L,
                                     15.0425385692907503L,
                                     2.50464946208309415L,
                                     -0.142182922854787788L,
                                     -0.0380806407691578277L,
                                     -0.000933259480895457427L};
constexpr std::array<Real, 9> kP2 = {
    3.23774891776946036L,     6.91522889068984211L,       3.93881025292474443L,
    1.33303460815807542L,     0.201485389549179081L,      0.0123716634817820021L,
    0.000301581553508235416L, 0.00000265806974686737551L, 0.00000000623974539184983L};
constexpr std::array<Real, 9> kQ2 = {1.0L,
                                     6.02427039364742014L,
                                     3.67983563856160859L,
                                     1.37702099489081330L,
                                     0.216236993594496636L,
                                     0.0134204006088543189L,
                                     0.000328014464682127740L,
                                     0.00000289247864745380683L,
                                     0.00000000679019408009981L};

// Passes the table's degree, its size minus one: 4 for kP0 and 8 for the nine-entry tables.
Real Eval(std::span<const Real> table, Real x) {
  const int degree = static_cast<int>(table.size()) - 1;
  return PolyEval(table, degree, degree, x);
}

}  // namespace

Real InvCummNormal01(Real p) {
  // NaN is tested on its own because it fails both comparisons.
  if (p <= 0 || p >= 1 || std::isnan(p)) {
    throw EStatisticsInvalidArgument("InvCummNormal01: Invalid argument");
  }
  constexpr Real kExpMinus2 = 0.13533528323661269188L;
  constexpr Real kSqrt2Pi = 2.5066282746310005023L;
  // Results in the lower tail come out negative. The upper tail is worked on 1 - p and gives a
  // positive result.
  bool negate = true;
  Real y = p;
  if (y > 1 - kExpMinus2) {
    y = 1 - y;
    negate = false;
  }
  // The central region uses a rational function of (p - 0.5)², so p = 0.5 returns exactly 0.
  if (y > kExpMinus2) {
    y -= 0.5L;
    const Real y2 = y * y;
    return (y + y * y2 * Eval(kP0, y2) / Eval(kQ0, y2)) * kSqrt2Pi;
  }
  // The tail region uses r = sqrt(-2 ln y) and x0 = r - ln r / r, less a correction in z = 1/r.
  // The kP1/kQ1 pair serves r below 8, otherwise kP2/kQ2. For p = 0.01, r ≈ 3.03 takes the first
  // pair, giving about -2.326.
  const Real r = std::sqrt(-2 * std::log(y));
  const Real x0 = r - std::log(r) / r;
  const Real z = 1 / r;
  const Real x1 = r < 8 ? z * Eval(kP1, z) / Eval(kQ1, z) : z * Eval(kP2, z) / Eval(kQ2, z);
  const Real x = x0 - x1;
  return negate ? -x : x;
}

}  // namespace orvane::stats
