program RoundingEdges;
{ Double and Single variables round as their type does, at the values where 64-bit and
  80-bit evaluation part: a sum that only 80 bits can hold, a third, a tie between two
  Doubles, the smallest steps, and Singles stored from Double and Extended values. }
var
  d, e, one, tiny, third: Double;
  s, t: Single;
  x: Extended;
  i: Integer;
begin
  one := 1;
  tiny := 1E-16;
  d := one + tiny;
  Writeln(d = one, ' ', d - one);
  third := one / 3;
  d := third * 3;
  Writeln(d = one, ' ', third);
  d := 0.1;
  e := d * 3;
  Writeln(e, ' ', e = 0.3);
  x := 0.1;
  d := x;
  Writeln(d = 0.1, ' ', x = 0.1);
  d := 9007199254740993;
  Writeln(d:0:0);
  d := 1;
  for i := 1 to 60 do d := d / 2;
  Writeln(d);
  s := 16777217;
  Writeln(s:0:0);
  s := 0.1;
  t := s * 3;
  Writeln(t, ' ', s);
  d := 1 / 3;
  s := d;
  Writeln(s);
  x := 2 / 3;
  s := x;
  d := x;
  Writeln(s, ' ', d);
  s := 1E-45;
  Writeln(s);
  d := 4.9406564584124654E-324;
  Writeln(d, ' ', d / 2);
  d := 1.7976931348623157E308;
  Writeln(d);
end.
