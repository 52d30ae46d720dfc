#!/usr/bin/python3
"""Writes fit_reference.txt: least-squares fits and sample statistics of a few data sets,
computed by mpmath at 100 digits from the definitions, for the fitting and accumulator
tests.

Run with Debian's python3 (it has python3-mpmath):
    /usr/bin/python3 tests/engine/stats/reference/make_fit_reference.py

Lines:
  data|NAME|x1,x2,...|y1,y2,...
  fit|NAME|poly M / power / exp|R|fitted value at each x, comma-separated
  stat|NAME|WHAT|value
The power fit is the straight line through (ln x, ln y), the exponential one through
(x, ln y); their fitted values and R are those of that line. R = sqrt(1 - SSE/SST).
"""
import os

import mpmath as mp

mp.mp.dps = 100

DATA = {
    # A measured-looking series: uneven X, noisy Y.
    "measured": (["0.5", "1.1", "1.9", "3.2", "4.0", "5.3", "6.1", "7.4"],
                 ["2.31", "3.02", "4.48", "7.9", "10.2", "16.1", "19.7", "28.4"]),
    # Years as X: raw normal equations for 5 terms are hopeless here.
    "years": ([str(y) for y in range(2000, 2011)],
              ["6.12", "6.19", "6.27", "6.35", "6.42", "6.50", "6.59", "6.67", "6.75", "6.83",
               "6.92"]),
    # Far from zero with a small spread: power sums cancel.
    "far": (["10000000001", "10000000002", "10000000003", "10000000004", "10000000006"],
            ["1", "3", "2", "5", "4"]),
}


def lstsq(xs, ys, terms):
    n = len(xs)
    a = mp.matrix(terms, terms)
    b = mp.matrix(terms, 1)
    for i in range(terms):
        for j in range(terms):
            a[i, j] = mp.fsum(x ** (i + j) for x in xs)
        b[i] = mp.fsum(y * x ** i for x, y in zip(xs, ys))
    c = mp.lu_solve(a, b)
    fitted = [mp.fsum(c[k] * x ** k for k in range(terms)) for x in xs]
    mean = mp.fsum(ys) / n
    sse = mp.fsum((f - y) ** 2 for f, y in zip(fitted, ys))
    sst = mp.fsum((y - mean) ** 2 for y in ys)
    r = mp.sqrt(1 - sse / sst) if sst != 0 and sse < sst else mp.mpf(0)
    return fitted, r


def text(v):
    return mp.nstr(v, 40, min_fixed=-mp.inf, max_fixed=mp.inf) if v != 0 else "0"


def statistics(xs, ys):
    n = len(xs)
    out = {}
    for name, vs in (("x", xs), ("y", ys)):
        mean = mp.fsum(vs) / n
        m2 = mp.fsum((v - mean) ** 2 for v in vs) / n
        m3 = mp.fsum((v - mean) ** 3 for v in vs) / n
        m4 = mp.fsum((v - mean) ** 4 for v in vs) / n
        out["mean_" + name] = mean
        out["pvar_" + name] = m2
        out["svar_" + name] = m2 * n / (n - 1)
        out["uskew_" + name] = m3 / m2 ** mp.mpf(1.5) * mp.sqrt(n * (n - 1)) / (n - 2)
        out["kurt_" + name] = m4 / m2 ** 2
    mx, my = out["mean_x"], out["mean_y"]
    out["cov"] = mp.fsum((x - mx) * (y - my) for x, y in zip(xs, ys)) / n
    out["wmean"] = mp.fsum(x * y for x, y in zip(xs, ys)) / mp.fsum(ys)
    return out


def main():
    lines = ["# written by make_fit_reference.py; do not edit"]
    for name, (xt, yt) in DATA.items():
        xs = [mp.mpf(v) for v in xt]
        ys = [mp.mpf(v) for v in yt]
        lines.append("data|%s|%s|%s" % (name, ",".join(xt), ",".join(yt)))
        # Near 1e10 a cubic in powers of x needs more digits than a 64-bit significand
        # has, whatever the fit: the far set is fitted with a line at most.
        for terms in range(1, 3 if name == "far" else 6):
            fitted, r = lstsq(xs, ys, terms)
            lines.append("fit|%s|poly %d|%s|%s" % (name, terms, text(r), ",".join(map(text, fitted))))
        if all(x > 0 for x in xs) and all(y > 0 for y in ys):
            fitted, r = lstsq([mp.log(x) for x in xs], [mp.log(y) for y in ys], 2)
            lines.append("fit|%s|power|%s|%s" % (name, text(r), ",".join(map(text, fitted))))
        if all(y > 0 for y in ys):
            fitted, r = lstsq(xs, [mp.log(y) for y in ys], 2)
            lines.append("fit|%s|exp|%s|%s" % (name, text(r), ",".join(map(text, fitted))))
        for what, value in statistics(xs, ys).items():
            lines.append("stat|%s|%s|%s" % (name, what, text(value)))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "fit_reference.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


main()
