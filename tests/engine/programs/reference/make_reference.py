#!/usr/bin/env python3
"""Writes routines.txt: each program routine at a few arguments, computed with mpmath at
50 digits, or "fault" where the routine has no finite real value. Run it again after
changing the cases; the test reads the file, not this script."""
import mpmath as mp

mp.mp.dps = 50

def real(f):
    def g(*a):
        try:
            v = f(*[mp.mpf(x) for x in a])
        except (ZeroDivisionError, ValueError):
            return None
        if isinstance(v, mp.mpc) and v.imag != 0:
            return None
        v = mp.re(v)
        if not mp.isfinite(v) or abs(v) > mp.mpf('1e4900'):
            return None
        return v
    return g

def ceil_(x):
    v = mp.ceil(x)
    return v if -2**31 <= v <= 2**31 - 1 else None

def floor_(x):
    v = mp.floor(x)
    return v if -2**31 <= v <= 2**31 - 1 else None

routines = {
    "ArcCos": (real(mp.acos), ["0.5", "-1", "1", "2", "-1.5"]),
    "ArcCosh": (real(mp.acosh), ["1", "2.5", "1e10", "0.5"]),
    "ArcCot": (real(lambda x: mp.pi / 2 if x == 0 else mp.atan(1 / x)), ["0", "1", "-2", "1e-5"]),
    "ArcCoth": (real(lambda x: mp.log((x + 1) / (x - 1)) / 2), ["2", "-3", "1", "0.5"]),
    "ArcCsc": (real(lambda x: mp.asin(1 / x)), ["2", "-1", "0.5", "0"]),
    "ArcCsch": (real(lambda x: mp.asinh(1 / x)), ["1", "-0.25", "0"]),
    "ArcSec": (real(lambda x: mp.acos(1 / x)), ["2", "-1", "0.5", "0"]),
    "ArcSech": (real(lambda x: mp.acosh(1 / x)), ["0.5", "1", "2", "0"]),
    "ArcSin": (real(mp.asin), ["0.5", "-1", "1.5"]),
    "ArcTanh": (real(mp.atanh), ["0.5", "-0.99", "1", "2"]),
    "Cosecant": (real(lambda x: 1 / mp.sin(x)), ["1", "-2.5", "0"]),
    "Cosh": (real(mp.cosh), ["1", "-3", "20000"]),
    "Cot": (real(lambda x: 1 / mp.tan(x)), ["1", "-0.5", "0"]),
    "Coth": (real(lambda x: 1 / mp.tanh(x)), ["1", "-2", "0"]),
    "Csch": (real(lambda x: 1 / mp.sinh(x)), ["1", "-0.1", "0"]),
    "Log10": (real(mp.log10), ["2", "1000", "1e-300", "0", "-1"]),
    "Log2": (real(lambda x: mp.log(x, 2)), ["3", "1024", "0", "-2"]),
    "Sec": (real(lambda x: 1 / mp.cos(x)), ["1", "-2"]),
    "Sech": (real(lambda x: 1 / mp.cosh(x)), ["1", "-5"]),
    "Sinh": (real(mp.sinh), ["1", "-0.001", "20000"]),
    "Tanh": (real(mp.tanh), ["0.5", "-30"]),
    "Tan": (real(mp.tan), ["1", "-1.2"]),
    "Hypot": (real(mp.hypot), [("3", "4"), ("1e-3", "-2"), ("1e4000", "1e4000")]),
    "LogN": (real(lambda b, x: mp.log(x) / mp.log(b)), [("2", "8"), ("10", "0.5"), ("1", "2"), ("-2", "4")]),
    "Power": (real(lambda x, y: mp.power(x, y)), [("2", "0.5"), ("-8", "3"), ("10", "-2"), ("-8", "0.5"), ("0", "-1"), ("10", "5000")]),
    "Ceil": (ceil_, ["1.5", "-1.5", "3", "1e10"]),
    "Floor": (floor_, ["1.5", "-1.5", "-3e9"]),
}

with open("routines.txt", "w") as out:
    out.write("# routine args... = value (30 digits, computed at 50) | fault; made by make_reference.py\n")
    for name, (f, cases) in routines.items():
        for args in cases:
            args = args if isinstance(args, tuple) else (args,)
            v = f(*args)
            out.write(f"{name} {' '.join(args)} = {'fault' if v is None else mp.nstr(v, 30)}\n")
