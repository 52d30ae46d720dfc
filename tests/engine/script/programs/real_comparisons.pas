program RealComparisons;
{ A computed Double or Single value is compared as a value of its type, and a real
  constant its type cannot hold exactly makes the computation an Extended one. }
var
  third, one, d, e, h: Double;
  s, t: Single;
  x: Extended;
  i: Integer;
begin
  one := 1;
  third := one / 3;
  d := 0.1;
  e := 0.2;
  h := 0.3;
  s := 0.1;
  t := 0.3;
  i := 3;
  x := 0.1;
  Writeln(third * 3 = one, ' ', one = third * 3, ' ', third * 3 <> one, ' ', third * 3 < one);
  Writeln(third * i = one, ' ', third + third + third >= one);
  Writeln(d + e = h, ' ', d + e > h, ' ', d + e = 0.3, ' ', d * 3 = h, ' ', d * i = h);
  Writeln(d * 0.1 = 0.01, ' ', d * 0.1 = d * 0.1, ' ', d * 0.5 < 0.05);
  Writeln(s * 3 = t, ' ', s + s + s = t, ' ', s * 3 = h, ' ', s * 3 = d * 3);
  Writeln(x * 3 = h, ' ', d + x = e, ' ', x * 3 = 0.3);
  Writeln(d * 0.1);
  Writeln(d * 0.5);
  Writeln(d * 3);
  Writeln(s * 0.1);
  Writeln(s * 0.5);
  Writeln(s * 1E10);
  Writeln(-d * 0.1);
end.
