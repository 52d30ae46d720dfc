#!/usr/bin/python3
"""Writes distribution_reference.txt: 40-digit values of the fifteen distribution families
from mpmath, an implementation independent of ours, for the catalogue tests.

Run with Debian's python3 (it has python3-mpmath):
    /usr/bin/python3 tests/engine/stats/reference/make_reference.py

Each line: family|p1|p2|function|at|value  (value "inf" for +infinity). The moments are
computed from textbook closed forms and checked here against numerical integration (or
summation) of the density, so that a wrong textbook formula cannot slip into the fixture.
"Kurtosis" follows what each family reports: the kurtosis itself for Normal, Exponential
and Weibull, the excess kurtosis for the others.
"""
import os

import mpmath as mp

mp.mp.dps = 40
INF = mp.inf
QUANTILE_PROBABILITIES = ["0.001", "0.01", "0.05", "0.25", "0.5", "0.75", "0.95", "0.99", "0.999"]


def mpf(text):
    return mp.mpf(text)


# ---- families: pdf(x, a, b), cdf(x, a, b), support, moments(a, b) -> dict --------------


def normal_pdf(x, m, s):
    return mp.npdf(x, m, s)


def normal_cdf(x, m, s):
    return mp.ncdf(x, m, s)


def lognormal_pdf(x, m, s):
    return mp.mpf(0) if x <= 0 else mp.npdf(mp.log(x), m, s) / x


def lognormal_cdf(x, m, s):
    return mp.mpf(0) if x <= 0 else mp.ncdf(mp.log(x), m, s)


def exponential_pdf(x, lam, _):
    return mp.mpf(0) if x < 0 else lam * mp.exp(-lam * x)


def exponential_cdf(x, lam, _):
    return mp.mpf(0) if x < 0 else -mp.expm1(-lam * x)


def cauchy_pdf(x, m, s):
    return 1 / (mp.pi * s * (1 + ((x - m) / s) ** 2))


def cauchy_cdf(x, m, s):
    return mp.atan((x - m) / s) / mp.pi + mp.mpf(1) / 2


def gamma_pdf(x, k, theta):
    if x < 0:
        return mp.mpf(0)
    if x == 0:
        return INF if k < 1 else (1 / theta if k == 1 else mp.mpf(0))
    return mp.exp((k - 1) * mp.log(x) - x / theta - mp.loggamma(k) - k * mp.log(theta))


def gamma_cdf(x, k, theta):
    return mp.mpf(0) if x <= 0 else mp.gammainc(k, 0, x / theta, regularized=True)


def beta_pdf(x, a, b):
    if x < 0 or x > 1:
        return mp.mpf(0)
    if x == 0:
        return INF if a < 1 else (b if a == 1 else mp.mpf(0))
    if x == 1:
        return INF if b < 1 else (a if b == 1 else mp.mpf(0))
    return mp.exp((a - 1) * mp.log(x) + (b - 1) * mp.log(1 - x) - mp.log(mp.beta(a, b)))


def beta_cdf(x, a, b):
    if x <= 0:
        return mp.mpf(0)
    if x >= 1:
        return mp.mpf(1)
    return mp.betainc(a, b, 0, x, regularized=True)


def student_pdf(x, nu, _):
    return mp.exp(mp.loggamma((nu + 1) / 2) - mp.loggamma(nu / 2)) / mp.sqrt(nu * mp.pi) * (
        1 + x * x / nu) ** (-(nu + 1) / 2)


def student_cdf(x, nu, _):
    # P(T <= x) = 1 - I_{nu/(nu+x^2)}(nu/2, 1/2) / 2 for x >= 0, by symmetry below.
    tail = mp.betainc(nu / 2, mp.mpf(1) / 2, 0, nu / (nu + x * x), regularized=True) / 2
    return 1 - tail if x >= 0 else tail


def f_pdf(x, d1, d2):
    if x < 0:
        return mp.mpf(0)
    if x == 0:
        return INF if d1 < 2 else (mp.mpf(1) if d1 == 2 else mp.mpf(0))
    a, b = d1 / 2, d2 / 2
    t = d1 * x + d2
    return mp.exp(a * mp.log(d1 * x / t) + b * mp.log(d2 / t) - mp.log(x) - mp.log(mp.beta(a, b)))


def f_cdf(x, d1, d2):
    if x <= 0:
        return mp.mpf(0)
    return mp.betainc(d1 / 2, d2 / 2, 0, d1 * x / (d1 * x + d2), regularized=True)


def chi_pdf(x, k, _):
    return gamma_pdf(x, k / 2, mp.mpf(2))


def chi_cdf(x, k, _):
    return gamma_cdf(x, k / 2, mp.mpf(2))


def laplace_pdf(x, m, b):
    return mp.exp(-abs(x - m) / b) / (2 * b)


def laplace_cdf(x, m, b):
    return mp.exp((x - m) / b) / 2 if x < m else 1 - mp.exp(-(x - m) / b) / 2


def weibull_pdf(x, lam, k):
    if x < 0:
        return mp.mpf(0)
    if x == 0:
        return INF if k < 1 else (1 / lam if k == 1 else mp.mpf(0))
    z = x / lam
    return k / lam * z ** (k - 1) * mp.exp(-z ** k)


def weibull_cdf(x, lam, k):
    return mp.mpf(0) if x <= 0 else -mp.expm1(-(x / lam) ** k)


def poisson_pmf(j, lam, _):
    return mp.exp(j * mp.log(lam) - lam - mp.loggamma(j + 1))


def poisson_cdf(j, lam, _):
    return mp.gammainc(j + 1, lam, INF, regularized=True)


def binomial_pmf(j, n, p):
    if j > n:
        return mp.mpf(0)
    return mp.binomial(n, j) * p ** j * (1 - p) ** (n - j)


def binomial_cdf(j, n, p):
    if j >= n:
        return mp.mpf(1)
    return mp.betainc(n - j, j + 1, 0, 1 - p, regularized=True)


def negbin_pmf(j, n, p):
    return mp.binomial(n + j - 1, n - 1) * p ** j * (1 - p) ** n


def negbin_cdf(j, n, p):
    # Successes (probability p) before the n-th failure: P(J <= j) = I_{1-p}(n, j + 1).
    return mp.betainc(n, j + 1, 0, 1 - p, regularized=True)


def geometric_pmf(j, p, _):
    return p * (1 - p) ** j


def geometric_cdf(j, p, _):
    return 1 - (1 - p) ** (j + 1)


def moments_from(mean, var, skew, exkurt, kurtosis_offset=0):
    return {"mean": mean, "sd": mp.sqrt(var), "cv": mp.sqrt(var) / mean if mean != 0 else None,
            "skewness": skew, "kurtosis": exkurt + kurtosis_offset}


def weibull_moments(lam, k):
    g = [mp.gamma(1 + i / k) for i in range(5)]
    mean = lam * g[1]
    var = lam ** 2 * (g[2] - g[1] ** 2)
    mu3 = lam ** 3 * (g[3] - 3 * g[1] * g[2] + 2 * g[1] ** 3)
    mu4 = lam ** 4 * (g[4] - 4 * g[1] * g[3] + 6 * g[1] ** 2 * g[2] - 3 * g[1] ** 4)
    return moments_from(mean, var, mu3 / var ** 1.5, mu4 / var ** 2 - 3, 3)


def f_moments(d1, d2):
    """Only the moments that exist: mean for d2 > 2, spread for d2 > 4, skewness for
    d2 > 6, kurtosis for d2 > 8."""
    m = {}
    if d2 > 2:
        m["mean"] = d2 / (d2 - 2)
    if d2 > 4:
        var = 2 * d2 ** 2 * (d1 + d2 - 2) / (d1 * (d2 - 2) ** 2 * (d2 - 4))
        m["sd"] = mp.sqrt(var)
        m["cv"] = m["sd"] / m["mean"]
    if d2 > 6:
        m["skewness"] = (2 * d1 + d2 - 2) * mp.sqrt(8 * (d2 - 4)) / (
            (d2 - 6) * mp.sqrt(d1 * (d1 + d2 - 2)))
    if d2 > 8:
        m["kurtosis"] = 12 * (d1 * (5 * d2 - 22) * (d1 + d2 - 2) + (d2 - 4) * (d2 - 2) ** 2) / (
            d1 * (d2 - 6) * (d2 - 8) * (d1 + d2 - 2))
    return m


def beta_moments(a, b):
    s = a + b
    mean = a / s
    var = a * b / (s ** 2 * (s + 1))
    skew = 2 * (b - a) * mp.sqrt(s + 1) / ((s + 2) * mp.sqrt(a * b))
    exk = 6 * ((a - b) ** 2 * (s + 1) - a * b * (s + 2)) / (a * b * (s + 2) * (s + 3))
    return moments_from(mean, var, skew, exk)


def lognormal_moments(m, s):
    w = mp.exp(s * s)
    mean = mp.exp(m + s * s / 2)
    var = (w - 1) * mp.exp(2 * m + s * s)
    return moments_from(mean, var, (w + 2) * mp.sqrt(w - 1), w ** 4 + 2 * w ** 3 + 3 * w ** 2 - 6)


# name: (pdf, cdf, discrete, support lower, parameter sets, points(a, b), moments(a, b), quad)
FAMILIES = {
    "Normal": (normal_pdf, normal_cdf, False,
               [("0", "1"), ("2.5", "0.5"), ("-3", "10")],
               lambda a, b: [a + b * mpf(z) for z in ("-6", "-3", "-1", "0", "0.5", "2", "4")],
               lambda a, b: moments_from(a, b * b, mp.mpf(0), mp.mpf(0), 3)),
    "LogNormal": (lognormal_pdf, lognormal_cdf, False,
                  [("1", "1"), ("0.5", "0.25"), ("3", "2")],
                  lambda a, b: [mp.mpf(0)] + [mp.exp(a + b * mpf(z)) for z in ("-3", "-1", "0", "1", "3")],
                  lognormal_moments),
    "Exponential": (exponential_pdf, exponential_cdf, False,
                    [("1", None), ("0.2", None), ("5", None)],
                    lambda a, b: [mpf(z) / a for z in ("0", "0.001", "0.1", "1", "5", "20")],
                    lambda a, b: moments_from(1 / a, 1 / a ** 2, mp.mpf(2), mp.mpf(6), 3)),
    "Gauchy": (cauchy_pdf, cauchy_cdf, False,
               [("1", "1"), ("-2", "0.5"), ("0", "10")],
               lambda a, b: [a + b * mpf(z) for z in ("-50", "-2", "0", "0.5", "3", "100")],
               None),
    "Gamma": (gamma_pdf, gamma_cdf, False,
              [("1", "1"), ("0.5", "2"), ("3", "0.5"), ("50", "1"), ("1500", "1")],
              lambda a, b: [mp.mpf(0)] + [max(a * b + mpf(z) * b * mp.sqrt(a), a * b / 100)
                                          for z in ("-3", "-1", "0", "1", "3", "6")],
              lambda a, b: moments_from(a * b, a * b * b, 2 / mp.sqrt(a), 6 / a)),
    "Beta": (beta_pdf, beta_cdf, False,
             [("0.5", "0.5"), ("2", "3"), ("1", "1"), ("5", "1"), ("1", "0.7"), ("0.8", "20"),
              ("300", "500")],
             lambda a, b: [mpf(z) for z in ("0", "0.001", "0.1", "0.3", "0.375", "0.5", "0.9", "0.999", "1")],
             beta_moments),
    "Student": (student_pdf, student_cdf, False,
                [("1", None), ("2", None), ("5", None), ("30", None), ("3500", None)],
                lambda a, b: [mpf(z) for z in ("-300", "-50", "-3", "-1", "0", "0.5", "2", "10")],
                lambda a, b: {k: v for k, v in {
                    "mean": mp.mpf(0) if a > 1 else None,
                    "sd": mp.sqrt(a / (a - 2)) if a > 2 else None,
                    "skewness": mp.mpf(0) if a > 3 else None,
                    "kurtosis": 6 / (a - 4) if a > 4 else None}.items()}),
    "F-distribution": (f_pdf, f_cdf, False,
                       [("1", "1"), ("2", "5"), ("5", "10"), ("10", "30"), ("800", "800")],
                       lambda a, b: [mpf(z) for z in ("0", "0.01", "0.3", "0.9", "1", "1.1", "2", "5", "50")],
                       f_moments),
    "Chi-Square": (chi_pdf, chi_cdf, False,
                   [("1", None), ("2", None), ("5", None), ("30", None), ("3200", None)],
                   lambda a, b: [mp.mpf(0)] + [a * mpf(z) for z in ("0.01", "0.2", "0.5", "0.95", "1", "1.05", "1.5", "3")],
                   lambda a, b: moments_from(a, 2 * a, mp.sqrt(8 / a), 12 / a)),
    "Laplace": (laplace_pdf, laplace_cdf, False,
                [("0", "1"), ("2", "0.5"), ("-1", "3")],
                lambda a, b: [a + b * mpf(z) for z in ("-20", "-2", "-0.5", "0", "0.5", "3", "30")],
                lambda a, b: moments_from(a, 2 * b * b, mp.mpf(0), mp.mpf(3))),
    "Weibull": (weibull_pdf, weibull_cdf, False,
                [("1", "2"), ("2", "0.5"), ("0.5", "5"), ("1", "1")],
                lambda a, b: [mp.mpf(0)] + [a * mpf(z) for z in ("0.001", "0.2", "0.8", "1", "1.5", "3")],
                weibull_moments),
    "Poisson": (poisson_pmf, poisson_cdf, True,
                [("10", None), ("0.5", None), ("100", None), ("1000", None)],
                lambda a, b: [mp.floor(a * mpf(z)) for z in ("0", "0.5", "1", "1.3", "2")] + [mpf(1900)],
                lambda a, b: moments_from(a, a, 1 / mp.sqrt(a), 1 / a)),
    "Binomial": (binomial_pmf, binomial_cdf, True,
                 [("10", "0.5"), ("20", "0.1"), ("100", "0.7"), ("3000", "0.5")],
                 lambda a, b: [mp.floor(a * mpf(z)) for z in ("0", "0.05", "0.25", "0.5", "0.7", "0.9", "1")],
                 lambda a, b: moments_from(a * b, a * b * (1 - b), (1 - 2 * b) / mp.sqrt(a * b * (1 - b)),
                                           (1 - 6 * b * (1 - b)) / (a * b * (1 - b)))),
    "Negative binomial": (negbin_pmf, negbin_cdf, True,
                          [("10", "0.5"), ("1", "0.3"), ("5", "0.9"), ("1500", "0.5")],
                          lambda a, b: [mp.floor(a * b / (1 - b) * mpf(z)) for z in ("0", "0.3", "0.9", "1", "1.2", "2")],
                          lambda a, b: moments_from(a * b / (1 - b), a * b / (1 - b) ** 2, (1 + b) / mp.sqrt(a * b),
                                                    6 / a + (1 - b) ** 2 / (a * b))),
    "Geometric": (geometric_pmf, geometric_cdf, True,
                  [("0.5", None), ("0.1", None), ("0.9", None), ("0.01", None)],
                  lambda a, b: [mp.floor(mpf(z) / a) for z in ("0", "0.5", "1", "3", "10")],
                  lambda a, b: moments_from((1 - a) / a, (1 - a) / a ** 2, (2 - a) / mp.sqrt(1 - a),
                                            6 + a * a / (1 - a))),
}

SUPPORT = {"Normal": (-INF, INF), "LogNormal": (0, INF), "Exponential": (0, INF),
           "Gamma": (0, INF), "Beta": (0, 1), "Student": (-INF, INF), "F-distribution": (0, INF),
           "Chi-Square": (0, INF), "Laplace": (-INF, INF), "Weibull": (0, INF)}
KURTOSIS_OFFSET = {"Normal": 3, "Exponential": 3, "Weibull": 3}


def numeric_moments(name, pdf, discrete, a, b, mean_guess, sd_guess):
    """Mean, variance, standard third and fourth moments by integration or summation."""
    if discrete:
        hi = int(mean_guess + 80 * sd_guess + 50)
        def raw(r, c=0):
            return mp.fsum(pdf(mp.mpf(j), a, b) * (j - c) ** r for j in range(0, hi))
    else:
        lo, up = SUPPORT[name]
        cuts = [lo] + [c for c in (mean_guess - 3 * sd_guess, mean_guess, mean_guess + 3 * sd_guess)
                       if lo < c < up] + [up]
        def raw(r, c=0):
            return mp.quad(lambda x: pdf(x, a, b) * (x - c) ** r, cuts)
    mean = raw(1)
    var = raw(2, mean)
    return mean, var, raw(3, mean) / var ** 1.5, raw(4, mean) / var ** 2 - 3


def check_moments(name, pdf, discrete, a, b, m):
    if name in ("Gauchy", "Student", "F-distribution") or m is None:
        return
    mean, var, skew, exk = numeric_moments(name, pdf, discrete, a, b, m["mean"], m["sd"])
    expected = {"mean": mean, "sd": mp.sqrt(var), "skewness": skew,
                "kurtosis": exk + KURTOSIS_OFFSET.get(name, 0)}
    for key, value in expected.items():
        closed = m[key]
        scale = max(abs(value), mp.mpf(1))
        assert abs(closed - value) <= mp.mpf("1e-8") * scale, (name, a, b, key, closed, value)


def continuous_quantile(cdf, q, a, b, lo, up):
    lo, up = mp.mpf(lo), mp.mpf(up)
    while cdf(up, a, b) < q:
        lo, up = up, up * 4
    while cdf(lo, a, b) > q:
        up, lo = lo, (lo * 4 if lo < 0 else lo / 4)
    for _ in range(200):
        mid = (lo + up) / 2
        if cdf(mid, a, b) < q:
            lo = mid
        else:
            up = mid
        if up - lo <= mp.mpf(10) ** -34 * max(abs(up), mp.mpf(10) ** -30):
            break
    return (lo + up) / 2


def discrete_quantile(cdf, q, a, b):
    """Smallest j with F(j) >= q, or None when F(j) lies so close to q that a value of
    single-precision accuracy may decide either way."""
    j = 0
    step = 1
    while cdf(mp.mpf(j + step), a, b) < q:
        j += step
        step *= 2
    lo, up = j - 1, j + step  # F(lo) < q <= F(up), lo may be -1
    while up - lo > 1:
        mid = (lo + up) // 2
        if mid >= 0 and cdf(mp.mpf(mid), a, b) >= q:
            up = mid
        else:
            lo = mid
    near = abs(cdf(mp.mpf(up), a, b) - q) < mp.mpf("1e-5")
    if up > 0:
        near = near or abs(cdf(mp.mpf(up - 1), a, b) - q) < mp.mpf("1e-5")
    return None if near else up


def fmt(v):
    if v == INF:
        return "inf"
    return mp.nstr(v, 30, min_fixed=-5, max_fixed=5) if v != 0 else "0"


def special_lines():
    """The special functions and a least-squares fit, for special_reference.txt."""
    out = ["# function|arguments...|value, from mpmath at 40 digits (make_reference.py)"]
    def emit(name, args, value):
        out.append("|".join([name] + list(args) + [fmt(value)]))
    for n in (0, 1, 5, 20, 33, 34, 100, 409, 410, 1000, 1754):
        emit("Factorial", [str(n)], mp.factorial(n))
    for x in ("0.5", "1", "1.5", "3", "10.7", "100", "1000.5", "100000"):
        emit("LnGamma", [x], mp.loggamma(mpf(x)))
    for a in ("0.5", "1", "3", "10", "100"):
        for xs in ("0.01", "0.5", "1", "2", "5"):
            x = mpf(xs) * mpf(a) if xs != "0.01" else mpf(xs)
            if xs == "5":
                x = 2 * mpf(a) + 5
            emit("GammaP", [a, mp.nstr(x, 30)], mp.gammainc(mpf(a), 0, x, regularized=True))
    for a, b in (("0.5", "0.5"), ("2", "3"), ("10", "1"), ("50", "80"), ("1750", "1750")):
        for x in ("0.001", "0.2", "0.5", "0.8", "0.999"):
            emit("BetaI", [a, b, x], mp.betainc(mpf(a), mpf(b), 0, mpf(x), regularized=True))
    for x in ("-3", "-1", "-0.1", "0", "0.3", "1", "2.5", "5"):
        emit("Erfc", [x], mp.erfc(mpf(x)))
    for p in ("1e-10", "0.0001", "0.02", "0.13", "0.2", "0.5", "0.8", "0.87", "0.975", "0.9999"):
        emit("InvCummNormal01", [p], mp.sqrt(2) * mp.erfinv(2 * mpf(p) - 1))
    # Years against a smooth series with a little deterministic noise: the raw powers of
    # 2000..2010 make the normal equations hopeless without centring.
    xs = [mp.mpf(2000 + i) for i in range(11)]
    ys = [mp.mpf(3) + mp.mpf(i) / 2 + mp.sin(i) for i in range(11)]
    for terms in (2, 3, 4, 5):
        A = mp.matrix([[x ** j for j in range(terms)] for x in xs])
        coef = mp.lu_solve(A.T * A, A.T * mp.matrix(ys))
        sse = mp.fsum((mp.fsum(coef[j] * x ** j for j in range(terms)) - y) ** 2 for x, y in zip(xs, ys))
        mean = mp.fsum(ys) / len(ys)
        sst = mp.fsum((y - mean) ** 2 for y in ys)
        emit("PolyFitYearsSSE", [str(terms)], sse)
        emit("PolyFitYearsR", [str(terms)], mp.sqrt(1 - sse / sst))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = os.path.join(os.path.dirname(here), "distribution_reference.txt")
    lines = ["# family|p1|p2|function|at|value, from mpmath at 40 digits (make_reference.py)"]
    for name, (pdf, cdf, discrete, params, points, moments) in FAMILIES.items():
        for p1s, p2s in params:
            a = mpf(p1s)
            b = mpf(p2s) if p2s is not None else mp.mpf("-9.99")
            p2text = p2s if p2s is not None else "-9.99"
            def emit(function, at, value):
                lines.append("|".join([name, p1s, p2text, function, at, fmt(value)]))
            for x in points(a, b):
                xs = mp.nstr(x, 30)
                f = pdf(x, a, b)
                F = cdf(x, a, b)
                S = 1 - F
                emit("pdf", xs, f)
                emit("cdf", xs, F)
                emit("sf", xs, S)
                # Where 40 digits leave nothing of S the hazard is not known here.
                if S > mp.mpf("1e-30") or F == 0:
                    emit("hazard", xs, f / S)
            for qs in QUANTILE_PROBABILITIES:
                q = mpf(qs)
                if discrete:
                    j = discrete_quantile(cdf, q, a, b)
                    if j is not None:
                        emit("quantile", qs, mp.mpf(j))
                else:
                    lo, up = SUPPORT.get(name, (-INF, INF))
                    start_lo = mp.mpf("1e-3") if lo == 0 else mp.mpf(-1)
                    start_up = mp.mpf(1) if up == 1 else mp.mpf(1)
                    emit("quantile", qs, continuous_quantile(cdf, q, a, b, start_lo, start_up))
            if moments is not None:
                m = moments(a, b)
                check_moments(name, pdf, discrete, a, b, m)
                for key in ("mean", "sd", "cv", "skewness", "kurtosis"):
                    if m.get(key) is not None:
                        emit(key, "-", m[key])
        print(name, "done", flush=True)
    with open(out_path, "w") as out:
        out.write("\n".join(lines) + "\n")
    with open(os.path.join(os.path.dirname(here), "special_reference.txt"), "w") as out:
        out.write("\n".join(special_lines()) + "\n")
    print("wrote", len(lines) - 1, "values to", out_path)


if __name__ == "__main__":
    main()
