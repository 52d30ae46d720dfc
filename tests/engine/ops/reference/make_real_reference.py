#!/usr/bin/python3
"""Writes real_reference.txt: expected results of the Scientific keys, computed with
mpmath at 256 bits from operands that are exact 80-bit values.

Run with Debian's python3 (which has python3-mpmath):
    /usr/bin/python3 make_real_reference.py > real_reference.txt

Each line: key angle x y hi lo
  key    the operation (names below; the test maps them to keys and Fn levels)
  angle  Deg, Rad or Grad
  x, y   the operands X and Y as exact hexadecimal floats ("-" where unused)
  hi, lo the exact result as hi + lo, hi the nearest 80-bit value, lo the rest rounded
Where a key's algorithm is fixed (sine and cosine of the plain product X·ToRad, the
root's exponent 1/Y rounded to 80 bits), the reference follows that algorithm; the
comment of each group says so.
"""
import sys
from mpmath import mp, mpf, pi, sqrt, exp, log, log10, sin, cos, tan, asin, acos, atan
from mpmath import sinh, cosh, tanh, asinh, acosh, atanh, atan2, factorial, power, hypot

WORK = 256


def r64(v):
    """v rounded to the nearest 80-bit value (64-bit significand)."""
    old = mp.prec
    mp.prec = 64
    out = +v
    mp.prec = old
    return out


def op(text):
    """An operand: the decimal text rounded to 80 bits, as the calculator stores it."""
    mp.prec = 64
    v = mpf(text)
    mp.prec = WORK
    return v


def hexf(v):
    if v == 0:
        return "0x0p+0"
    man, e = v.man, v.exp
    sign = "-" if v < 0 else ""
    return "%s0x%Xp%+d" % (sign, abs(int(man)), int(e))


def to_rad(angle):
    return {"Deg": pi / 180, "Rad": mpf(1), "Grad": pi / 200}[angle]


lines = []


def emit(key, angle, x, y, value):
    hi = r64(value)
    lo = r64(value - hi)
    lines.append("%s %s %s %s %s %s" % (key, angle, hexf(x), "-" if y is None else hexf(y),
                                        hexf(hi), hexf(lo)))


def one(key, f, xs, angles=("Rad",)):
    for angle in angles:
        for t in xs:
            x = op(t)
            emit(key, angle, x, None, f(x, angle))


def two(key, f, pairs, angles=("Rad",)):
    for angle in angles:
        for ty, tx in pairs:
            x, y = op(tx), op(ty)
            emit(key, angle, x, y, f(y, x, angle))


mp.prec = WORK
pi64 = None

wide = ["1e-4000", "3e-300", "1e-20", "0.001", "0.1", "0.5", "0.7", "1", "1.5", "2", "3",
        "7.25", "10", "123.456", "1e10", "2.5e19", "1e100", "1e300", "1e4000"]
near_one = ["0.999999999999999999", "0.9999999", "0.99", "1.000000000000000001",
            "1.0000001", "1.01", "0.5", "2", "1e-10"]

one("sq", lambda x, a: x * x, ["1.1", "3", "0.1", "123456789.123", "1e-2000", "1e2000",
                              "-7.77"])
one("sqrt", lambda x, a: sqrt(x), wide)
one("exp", lambda x, a: exp(x), ["-11000", "-700", "-1", "-1e-18", "1e-18", "0.5", "1",
                                 "2.302585092994045684", "10", "100", "700", "11356"])
one("ln", lambda x, a: log(x), wide + near_one)
one("exp10", lambda x, a: power(10, x), ["-4900", "-300.5", "-2", "-0.5", "-1e-15",
                                          "0.30102999566398119521", "0.5", "1.5", "2",
                                          "17.3", "100.25", "4000.5", "4931.5"])
one("log", lambda x, a: log10(x), wide + near_one + ["1000", "1e-25", "2e17"])
one("recip", lambda x, a: 1 / x, ["3", "0.7", "-1e-4000", "1e4000", "7.25"])
one("sinh", lambda x, a: sinh(x), ["1e-19", "1e-5", "0.3", "-1", "5", "30", "11000"])
one("cosh", lambda x, a: cosh(x), ["1e-10", "0.3", "-1", "5", "30", "11000"])
one("tanh", lambda x, a: tanh(x), ["1e-19", "1e-5", "0.3", "-1", "5", "20"])
one("asinh", lambda x, a: asinh(x), ["1e-19", "1e-5", "0.3", "-1", "5", "1e8", "-1e300",
                                     "1e4000"])
one("acosh", lambda x, a: acosh(x), ["1", "1.000000000000000001", "1.0000001", "1.5", "10",
                                     "1e300", "1e4000"])
one("atanh", lambda x, a: atanh(x), ["1e-19", "1e-5", "0.3", "-0.5", "0.9999999",
                                     "0.999999999999999999", "-0.999999999999999999"])
one("toC", lambda x, a: (x - 32) * 5 / 9, ["212", "32.0000000000000001", "-40", "98.6",
                                           "1e4000", "31.999"])
one("toF", lambda x, a: x * 9 / 5 + 32, ["100", "-17.7777777777777777778", "-40", "37",
                                         "1e-30", "1e4000"])
one("ip", lambda x, a: mpf(int(x)), ["2.75", "-2.75", "123456789012345.678", "0.3"])
one("fp", lambda x, a: x - int(x), ["2.75", "-2.75", "123456789012345.678", "0.3"])

# Trigonometry. Rad: the true functions. Deg and Grad: sine and cosine of X reduced by
# whole turns times ToRad, rounded to 80 bits (the keys' defined algorithm, which keeps
# sin 180° at about 1E-20); the tangent of the exact angle.
rad_hard = ["1e-19", "1e-5", "0.5", "1", "1.5707963267948966192", "1.5707963267948966",
            "3.1415926535897932385", "3.1415926535897932", "4.7123889803846898577",
            "6.2831853071795864769", "10", "100", "1e10", "355", "1e18", "-7.5", "1e300"]
deg_hard = ["0.000001", "1", "29.9999", "30", "44.9999999999", "60", "89", "89.99999999",
            "89.999999999999999", "90.000000001", "135.5", "179.99999", "271", "-301",
            "1e10", "1e18", "123456789.123", "1e-30"]


def trig_arg(x, angle):
    # Whole turns go first, exactly; the rest is the plain 80-bit product with ToRad.
    if angle == "Rad":
        return x
    turn = 360 if angle == "Deg" else 400
    r = mp.fmod(abs(x), turn) * (1 if x >= 0 else -1)  # C's fmod: the sign of x
    return r64(r * r64(to_rad(angle)))


one("sin", lambda x, a: sin(trig_arg(x, a)), rad_hard)
one("sin", lambda x, a: sin(trig_arg(x, a)), deg_hard, ("Deg", "Grad"))
one("cos", lambda x, a: cos(trig_arg(x, a)), rad_hard)
one("cos", lambda x, a: cos(trig_arg(x, a)), deg_hard, ("Deg", "Grad"))
one("tan", lambda x, a: tan(x * to_rad(a)), rad_hard)


def tan_of_angle(x, angle):
    # The angle reduced exactly by its half turn first: a multiple of 180° has tangent 0,
    # which no finite π would give.
    half = 180 if angle == "Deg" else 200
    r = mp.fmod(x, half)
    return mpf(0) if r == 0 else tan(r * pi / half)


one("tan", tan_of_angle, deg_hard, ("Deg", "Grad"))
inv = ["1e-19", "1e-5", "0.3", "0.5", "-0.70710678118654752440", "0.9999999",
       "0.999999999999999999", "1", "-1"]
one("asin", lambda x, a: asin(x) / to_rad(a), inv, ("Rad", "Deg", "Grad"))
one("acos", lambda x, a: acos(x) / to_rad(a), inv, ("Rad", "Deg", "Grad"))
one("atan", lambda x, a: atan(x) / to_rad(a), inv + ["5", "1e10", "-1e4000"],
    ("Rad", "Deg", "Grad"))

# Angle units.
one("toRad", lambda x, a: x * to_rad(a), ["1", "45", "180", "-1e-30", "1e4000", "0.3"],
    ("Deg", "Grad"))
one("toDeg", lambda x, a: x * to_rad(a) * 180 / pi,
    ["1", "0.3", "100", "-1e-30", "1e4000"], ("Rad", "Grad"))
one("toGrad", lambda x, a: x * to_rad(a) * 200 / pi, ["1", "0.3", "90", "-1e-30", "1e4000"],
    ("Rad", "Deg"))

# Two operands: (Y, X).
pairs_pow = [("2", "10"), ("2", "0.5"), ("10", "-2"), ("-2", "3"), ("-2", "-3"), ("3", "40"),
             ("1.0000001", "1e7"), ("0.3", "-7.5"), ("10", "4000.5"), ("7.7", "1234.567"),
             ("2", "-16000.5"), ("1e-4000", "1.2"), ("-1", "4294967296"), ("10", "-4900")]
two("pow", lambda y, x, a: power(y, x), pairs_pow)
pairs_root = [("3", "8"), ("2", "2"), ("-2", "2"), ("5", "1e4000"), ("7", "0.3"),
              ("0.5", "3"), ("3", "1e-4000"), ("2", "1e300")]
two("root", lambda y, x, a: power(x, r64(1 / y)), pairs_root)
two("pct", lambda y, x, a: y * x / 100, [("200", "15"), ("0.3", "7.1"), ("1e4900", "50"),
                                         ("-1.5", "1e-20")])
two("mod", lambda y, x, a: mpf(int(y) - int(x) * int(mpf(int(y)) / int(x))),
    [("7", "3"), ("-7", "3"), ("7", "-3"), ("1e18", "7"), ("-2147483648", "-1"),
     ("123456789012.9", "1000.5")])
two("hyp", lambda y, x, a: hypot(x, y), [("3", "4"), ("1e3000", "1e3000"), ("1e-4000", "1e-4000"),
                                         ("1", "1e-10"), ("0.3", "0.7")])
two("polarR", lambda y, x, a: hypot(x, y), [("1", "1"), ("1", "-1"), ("0", "-1"), ("-3", "4"),
                                            ("4e3000", "-3e3000")])
two("polarA", lambda y, x, a: atan2(y, x) / to_rad(a),
    [("1", "1"), ("1", "-1"), ("0", "-1"), ("-3", "4"), ("-1", "-1e-10"), ("0.3", "0.7")],
    ("Rad", "Deg", "Grad"))
# →R: radius Y, angle X, with the plain product X·ToRad like the sine key.
two("rectX", lambda y, x, a: y * cos(trig_arg(x, a)), [("2", "30"), ("1e3000", "1"),
                                                       ("3", "-100.5")], ("Rad", "Deg", "Grad"))
two("rectY", lambda y, x, a: y * sin(trig_arg(x, a)), [("2", "30"), ("1e3000", "1"),
                                                       ("3", "-100.5")], ("Rad", "Deg", "Grad"))

# The factorial multiplies downwards in 80 bits: its error grows with n (reported, not
# held to 2 ulp).
one("fact", lambda x, a: factorial(int(x)), [str(n) for n in range(1, 1755, 7)] + ["1754"])

print("# key angle x y hi lo  (written by make_real_reference.py; do not edit)")
print("\n".join(lines))
