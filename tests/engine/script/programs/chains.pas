program Chains;
{ Float expressions, runs of float assignments and for loops over them. }
var
  i, n: Integer;
  x, y, s, t, h: Extended;
  d: Double;
  a: array[1..5] of Extended;
begin
  i := 3;
  x := 1.5;
  y := -0.25;
  s := 0;
  s := s + x * 0.3 - 7 / 8;
  Writeln(s:0:15);
  t := (x + y) * (x - y) / (x * y + 2) - 1 / (x + 1);
  Writeln(t:0:15);
  t := 2 - x / (3 - y) * 4 + i;
  Writeln(t:0:15);
  t := 1 - (x - (y - (s - 1)));
  Writeln(t:0:15);
  n := 7;
  t := n - x;
  Writeln(t:0:15);
  t := n / (x + 1) + (x + 1) / n - x / 4 * n;
  Writeln(t:0:15);
  t := (x * y - n) / (i - x) - (i + 0.5) * (n - 0.5);
  Writeln(t:0:15);
  { consecutive assignments }
  x := x + 0.5;
  y := x * 2 - y;
  s := y / x + s;
  x := s - x * y;
  t := x;
  Writeln(x:0:15, ' ', y:0:15, ' ', s:0:15, ' ', t:0:15);
  { for loops whose body is float assignments }
  s := 0;
  x := 0;
  h := 0.001;
  for i := 1 to 1000 do
  begin
    x := x + h;
    s := s + x * x * h - i / 1024;
  end;
  Writeln(s:0:12, ' ', x:0:12);
  s := 1;
  for i := 10 downto 1 do
    s := s * i / (i + 1) + 1 / i;
  Writeln(s:0:15);
  x := 1;
  y := 0;
  for i := 1 to 50 do
  begin
    t := x + y;
    y := x;
    x := t;
  end;
  Writeln(x:0:1, ' ', y:0:1);
  n := 0;
  s := 5;
  for i := 1 to n do
    s := s * 2;
  Writeln(s:0:1);
  for i := 1 to 1 do
    s := s * 2 - 1;
  Writeln(s:0:1);
  { a Double rounds at every store }
  d := 0;
  for i := 1 to 10 do
    d := d + 0.1;
  Writeln(d:0:17);
  { array elements are not kept in the FPU }
  for i := 1 to 5 do
    a[i] := i * 0.5;
  for i := 2 to 5 do
    a[i] := a[i - 1] / 2 + a[i] * 3;
  Writeln(a[1]:0:6, ' ', a[3]:0:6, ' ', a[5]:0:6);
  { division by a power of two is exact }
  x := 1e-4940;
  Writeln(x / 4 = x * 0.25, ' ', (x / 4) * 4 = x);
end.
