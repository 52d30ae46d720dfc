program RealChains;
{ Double and Single assignments computed as one chain and rounded at the store: each
  assignment rounds as its variable does, in runs of assignments, in for loops, from
  integer counters, into array elements, and with the computation on the right. }
var
  i, n: Integer;
  d, e, h, third: Double;
  s, t: Single;
  x: Extended;
  a: array[1..4] of Double;
  b: array of Single;
begin
  n := 3;
  third := 1 / n;
  d := third + third + third;
  Writeln(d = 1, ' ', d);
  e := 2 / (third * 3 + 1e-17);
  Writeln(e);
  d := 0;
  for i := 1 to 10 do
    d := d + 0.1;
  Writeln(d, ' ', d = 1);
  s := 0;
  for i := 1 to 10 do
    s := s + 0.1;
  Writeln(s:0:9, ' ', s = 1);
  { consecutive assignments, each rounded before the next reads it }
  h := 0.1;
  d := h * 3;
  e := d - 0.3;
  t := d * 10;
  s := t / 3 - 1;
  Writeln(d, ' ', e, ' ', t, ' ', s);
  { integer to real in each step }
  d := 0;
  e := 0;
  for i := 0 to 999 do
  begin
    h := i;
    d := d + 1 / (2 * h + 1);
    e := e - 1 / ((h + 1) * 4);
  end;
  Writeln(d, ' ', e);
  { a loop that is one chain, in Single }
  s := 2;
  for i := 1 to 6 do
    s := 0.5 * (s + 2 / s);
  Writeln(s:0:9);
  t := 16777216;
  for i := 1 to 3 do
    t := t + 1;
  Writeln(t:0:0);
  { into elements }
  for i := 1 to 4 do
    a[i] := 1 / (i + third);
  Writeln(a[1], ' ', a[4]);
  SetLength(b, 3);
  for i := 0 to 2 do
    b[i] := 1 / (i + 3) + 1 / 7;
  Writeln(b[0]:0:9, ' ', b[2]:0:9);
  { the right operand is the computation: a - (..), a / (..) }
  x := 10;
  d := x - (third + 1) * 3;
  e := x / ((third + 1) * (third + 2));
  Writeln(d, ' ', e);
  d := 1E300;
  e := 1E-300;
  h := d * 10 / (e * 1E300) ;
  Writeln(h);
end.
