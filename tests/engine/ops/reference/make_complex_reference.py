#!/usr/bin/python3
"""Writes complex_reference.txt: expected results of the Complex keys away from branch
cuts and special points, computed with mpmath at 200 bits.

Run with Debian's python3 (which has python3-mpmath):
    /usr/bin/python3 make_complex_reference.py > complex_reference.txt

Each line: key angle zre zim wre wim rre rim, with z = complex X, w = complex Y (the
operands, exact doubles) and r the result; the trigonometric group takes f·z with
f = ToRad, the inverse trigonometric functions give radians ÷ f.
"""
from mpmath import mp, mpc, mpf, pi

mp.prec = 200

Z = [(0.5, 0.3), (-2.0, 1.0), (3.0, -4.0), (-1e8, 1.0), (0.001, -2.0), (10.0, 10.0),
     (-0.75, -0.25), (1.5, 1e-6), (40.0, 3.0), (-3.0, 0.5)]
W = [(2.0, 0.0), (0.5, -1.5), (-1.25, 0.75)]


def to_rad(angle):
    return {"Deg": pi / 180, "Rad": mpf(1), "Grad": pi / 200}[angle]


one = {
    "sqrt": mp.sqrt, "exp": mp.exp, "ln": mp.log, "exp10": lambda z: mp.power(10, z),
    "log": mp.log10, "recip": lambda z: 1 / z, "sinh": mp.sinh, "cosh": mp.cosh,
    "tanh": mp.tanh, "asinh": mp.asinh, "acosh": mp.acosh, "atanh": mp.atanh,
    "sec": mp.sec, "csc": mp.csc, "sech": mp.sech, "csch": mp.csch,
    "asec": lambda z: mp.acos(1 / z), "acsc": lambda z: mp.asin(1 / z),
    "asech": lambda z: mp.acosh(1 / z), "acsch": lambda z: mp.asinh(1 / z),
    "sq": lambda z: z * z, "radius": lambda z: mpc(abs(z), 0),
}
scaled = {"sin": mp.sin, "cos": mp.cos, "tan": mp.tan}
inverse = {"asin": mp.asin, "acos": mp.acos, "atan": mp.atan}

out = ["# key angle zre zim wre wim rre rim  (written by make_complex_reference.py)"]


def emit(key, angle, z, w, r):
    r = mpc(r)
    if abs(r) > 1e300:
        return  # beyond double: the key says "Overflow"
    out.append("%s %s %r %r %r %r %s %s" % (key, angle, z[0], z[1], w[0], w[1],
                                            mp.nstr(r.real, 20), mp.nstr(r.imag, 20)))


for key, f in one.items():
    for z in Z:
        emit(key, "Rad", z, (0.0, 0.0), f(mpc(*z)))
for angle in ("Rad", "Deg", "Grad"):
    for key, f in scaled.items():
        for z in Z:
            if abs(z[1]) > 20:
                continue
            emit(key, angle, z, (0.0, 0.0), f(mpc(*z) * to_rad(angle)))
    for key, f in inverse.items():
        for z in Z:
            emit(key, angle, z, (0.0, 0.0), f(mpc(*z)) / to_rad(angle))
    for z in Z:
        emit("theta", angle, z, (0.0, 0.0), mp.arg(mpc(*z)) / to_rad(angle))
for z in Z[:6]:
    for w in W:
        # X raised to the power Y, and the Y-th root of X.
        emit("pow", "Rad", z, w, mp.exp(mpc(*w) * mp.log(mpc(*z))))
        emit("root", "Rad", z, w, mp.exp(mp.log(mpc(*z)) / mpc(*w)))
print("\n".join(out))
