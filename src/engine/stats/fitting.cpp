// Gauss-Jordan elimination and least-squares polynomial fitting.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/stats/maths.h"

namespace orvane::stats {

void GaussJordan(Matrix& a, Matrix& b) {
  const int n = a.rows;
  const int m = b.cols;
  std::vector<int> pivotCount(static_cast<size_t>(n), -1);
  std::vector<int> pivotRow(static_cast<size_t>(n), 0);
  std::vector<int> pivotCol(static_cast<size_t>(n), 0);
  for (int step = 0; step < n; ++step) {
    Real big = 0;
    int row = -1;
    int col = -1;
    for (int j = 0; j < n; ++j) {
      if (pivotCount[j] == 0) continue;
      for (int k = 0; k < n; ++k) {
        if (pivotCount[k] == -1) {
          if (std::fabs(a(j, k)) > big) {
            big = std::fabs(a(j, k));
            row = j;
            col = k;
          }
        } else if (pivotCount[k] > 0) {
          throw EMathError("Error in GaussJordan2: matrix is singular");
        }
      }
    }
    // Every candidate is zero (or not a number): dividing by it would hand back infinities
    // as if they were a solution.
    if (row < 0) throw EMathError("Error in GaussJordan: matrix is singular");
    ++pivotCount[col];
    if (row != col) {
      for (int l = 0; l < n; ++l) std::swap(a(row, l), a(col, l));
      for (int l = 0; l < m; ++l) std::swap(b(row, l), b(col, l));
    }
    pivotRow[step] = row;
    pivotCol[step] = col;
    const Real inverse = 1 / a(col, col);
    a(col, col) = 1;
    for (int l = 0; l < n; ++l) a(col, l) *= inverse;
    for (int l = 0; l < m; ++l) b(col, l) *= inverse;
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const Real factor = a(r, col);
      a(r, col) = 0;
      for (int l = 0; l < n; ++l) a(r, l) -= a(col, l) * factor;
      for (int l = 0; l < m; ++l) b(r, l) -= b(col, l) * factor;
    }
  }
  for (int step = n - 1; step >= 0; --step) {
    if (pivotRow[step] != pivotCol[step]) {
      for (int k = 0; k < n; ++k) std::swap(a(k, pivotRow[step]), a(k, pivotCol[step]));
    }
  }
  for (int k = 0; k < n; ++k) {
    if (pivotCount[k] != 0) throw EMathError("Error in GaussJordan: matrix is singular");
  }
}

namespace {

// The abscissas are fitted as u = (x - centre) / scale, so that the normal equations stay
// well conditioned for data far from 0 (years, say). The scale is a power of two and the
// centre is kept at 0 for data around the origin: there u = x up to exact scaling.
struct Abscissa {
  Real centre = 0;
  Real scale = 1;
};

Abscissa ChooseAbscissa(std::span<const Real> x, int points) {
  const auto [lo, hi] = std::minmax_element(x.begin(), x.begin() + points);
  Abscissa t;
  const Real halfRange = (*hi - *lo) / 2;
  const Real middle = *lo + halfRange;
  if (std::fabs(middle) > halfRange) t.centre = middle;
  const Real spread = std::max(std::fabs(*hi - t.centre), std::fabs(*lo - t.centre));
  if (spread > 0 && std::isfinite(spread)) {
    int exponent = 0;
    std::frexp(spread, &exponent);
    t.scale = std::ldexp(1.0L, exponent);
  }
  return t;
}

// Coefficients of sum d_k ((x - c) / s)^k in powers of x.
std::vector<Real> ExpandToPowersOfX(const std::vector<Real>& d, Abscissa t) {
  const size_t m = d.size();
  std::vector<Real> c(m, 0);
  // poly holds the ascending coefficients of ((x - c) / s)^k, starting from k = 0.
  std::vector<Real> poly(m, 0);
  poly[0] = 1;
  for (size_t k = 0; k < m; ++k) {
    for (size_t i = 0; i <= k; ++i) c[i] += d[k] * poly[i];
    if (k + 1 == m) break;
    // poly := poly * (x - centre) / scale
    for (size_t i = k + 2; i-- > 0;) {
      const Real below = i > 0 ? poly[i - 1] : 0;
      poly[i] = (below - t.centre * poly[i]) / t.scale;
    }
  }
  return c;
}

}  // namespace

PolyFitResult PolyFit(std::span<const Real> x, std::span<const Real> y, int terms, int points) {
  if (terms < 1) throw EMathError("PolyFit called with less than one term");
  if (points < 2) throw EMathError("PolyFit called with less than two points");
  if (x.size() < static_cast<size_t>(points) || y.size() < static_cast<size_t>(points)) {
    throw EMathError("PolyFit called with fewer values than points");
  }
  const int n = points;
  const int m = terms;
  const Abscissa t = ChooseAbscissa(x, n);

  Matrix v(n, m);
  for (int i = 0; i < n; ++i) {
    const Real u = (x[i] - t.centre) / t.scale;
    v(i, 0) = 1;
    for (int j = 1; j < m; ++j) v(i, j) = v(i, j - 1) * u;
  }
  Matrix a(m, m);
  Matrix b(m, 1);
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j <= i; ++j) {
      Real sum = 0;
      for (int k = 0; k < n; ++k) sum += v(k, i) * v(k, j);
      a(i, j) = a(j, i) = sum;
    }
    Real sum = 0;
    for (int k = 0; k < n; ++k) sum += y[k] * v(k, i);
    b(i, 0) = sum;
  }
  GaussJordan(a, b);
  std::vector<Real> d(static_cast<size_t>(m));
  for (int j = 0; j < m; ++j) d[j] = b(j, 0);

  PolyFitResult result;
  result.coefficients = ExpandToPowersOfX(d, t);

  // The residuals are those of the fitted curve itself; the total sum of squares is taken
  // about the mean so that equal y values give exactly 0.
  Real sse = 0;
  Real sumY = 0;
  for (int k = 0; k < n; ++k) {
    Real fitted = 0;
    for (int j = m - 1; j >= 0; --j) fitted = fitted * ((x[k] - t.centre) / t.scale) + d[j];
    sse += (fitted - y[k]) * (fitted - y[k]);
    sumY += y[k];
  }
  const Real meanY = sumY / n;
  Real sst = 0;
  for (int k = 0; k < n; ++k) sst += (y[k] - meanY) * (y[k] - meanY);
  const Real rho = sst != 0 ? sse / sst : 0;
  result.correlation = rho < 1 ? std::sqrt(1 - rho) : 0;
  return result;
}

}  // namespace orvane::stats
