program matrix;
{ Nested loops over a 2-D array of reals: a 160 x 160 matrix product. }
const
  N = 160;
var
  a, b, c: array of array of Double;
  i, j, k: Integer;
  s: Double;
begin
  SetLength(a, N, N);
  SetLength(b, N, N);
  SetLength(c, N, N);
  for i := 0 to N - 1 do
    for j := 0 to N - 1 do
    begin
      a[i][j] := (i + j) mod 7 - 3;
      b[i][j] := (i * j) mod 5 - 2;
    end;
  for i := 0 to N - 1 do
    for j := 0 to N - 1 do
    begin
      s := 0;
      for k := 0 to N - 1 do
        s := s + a[i][k] * b[k][j];
      c[i][j] := s;
    end;
  s := 0;
  for i := 0 to N - 1 do
    for j := 0 to N - 1 do
      s := s + c[i][j] * ((i + 2 * j) mod 3);
  Writeln(Round(s));
end.
