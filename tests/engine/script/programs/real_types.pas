program RealTypes;
{ Reals computed from Double or Single variables show and compare as that type: Write's
  digits, and the tolerance of IsZero and SameValue. }
uses Math;
var a, b: Double; e1, e2: Extended; s1: Single;
    r, s: Double; f: Single; e: Extended; c: Currency;
begin
  a := 1.0; b := 1.0 + 1e-13;
  Writeln(IsZero(a - b), ' ', SameValue(a, b));
  e1 := 1.0; e2 := 1.0 + 1e-13;
  Writeln(IsZero(e1 - e2), ' ', SameValue(e1, e2));
  s1 := 1.00001;
  Writeln(SameValue(s1, 1.0), ' ', IsZero(s1 - 1));
  Writeln(SameValue(a, b, 1e-20), ' ', IsZero(1e-17));
  r := 1.5; s := 0.1; f := 2.5; e := 3.25; c := 12345.6789;
  Writeln(r * 2);
  Writeln(r + s);
  Writeln(-r);
  Writeln(f * 2);
  Writeln(f * r);
  Writeln(e * r);
  Writeln(r * 2 + 1);
  Writeln(c * 2);
  Writeln(r / 3);
end.
