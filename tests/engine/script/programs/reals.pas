program Reals;
{ Real types, implicit widening, the math routines and real output. }
uses SysUtils, Math;
var
  e: Extended;
  d: Double;
  f: Single;
  i: Integer;
begin
  i := 3;
  e := 1;
  e := e / i;
  d := 1;
  d := d / i;
  f := 1;
  f := f / i;
  Writeln(e:0:18);
  Writeln(d:0:15);
  Writeln(f:0:6);
  i := 7;
  e := i / 2;
  Writeln(e:0:2, ' ', i * 1.5:0:2, ' ', i + 0.25:0:2);
  Writeln(Sqrt(2):0:15, ' ', Sqr(1.5):0:4, ' ', Sqr(12), ' ', Abs(-2.5):0:1, ' ', Abs(-4));
  Writeln(Sin(0):0:3, ' ', Cos(0):0:3, ' ', ArcTan(1) * 4:0:12, ' ', Pi:0:12);
  Writeln(Exp(1):0:12, ' ', Ln(Exp(2)):0:12);
  Writeln(Round(2.5), ' ', Round(3.5), ' ', Round(-2.5), ' ', Round(2.4999), ' ', Round(-0.6));
  Writeln(Trunc(2.9), ' ', Trunc(-2.9), ' ', Int(-2.9):0:1, ' ', Frac(2.75):0:2);
  Writeln(FloatToStr(0.5), ' ', FloatToStr(100), ' ', FloatToStr(1 / 3), ' ', FloatToStr(-1.25E-7));
  Writeln(FloatToStr(1E20), ' ', FloatToStr(123456789012345.0), ' ', FloatToStr(2E15), ' ', FloatToStr(0.0001));
  Writeln(1.5:8:2, '|', -2.25:0:1, '|', 2.5:0:0, '|', 0.125:0:2, '|', 1234.5:10:3, '|', 99.999:0:2);
  Writeln(e);
  Writeln(d);
  Writeln(f);
  e := -1.0E10;
  Writeln(e);
  d := 0;
  Writeln(d);
  e := 0;
  for i := 1 to 10 do
    e := e + 0.1;
  Writeln(e:0:17, ' ', e = 1, ' ', Abs(e - 1) < 1E-15);
  d := 0;
  for i := 1 to 10 do
    d := d + 0.1;
  Writeln(d = 1.0);
  e := 2;
  Writeln(Power(e, 10):0:1, ' ', Power(2, 0.5):0:10, ' ', IntPower(3, 4):0:0);
  Writeln(Floor(-2.5), ' ', Ceil(-2.5), ' ', Floor(2.5), ' ', Ceil(2.5));
  Writeln(Max(3, 7), ' ', Min(3, 7), ' ', Max(2.5, 1.0):0:1, ' ', Min(-1, 0.5):0:1);
  Writeln(Log10(1000):0:6, ' ', Log2(8):0:6, ' ', Hypot(3, 4):0:6, ' ', Tan(0):0:3);
  Writeln(ArcSin(1):0:10, ' ', ArcCos(1):0:10, ' ', Sinh(0):0:3, ' ', Cosh(0):0:3, ' ', Tanh(0):0:3);
  d := 2.5;
  e := d * 2;
  f := d;
  Writeln(e:0:1, ' ', f:0:1, ' ', e > d, ' ', i > e);
  Writeln(StrToFloat('2.5') * 2:0:2, ' ', StrToFloat(' 1e3 '):0:0);
end.
