program DynamicMatrix;
{ Arrays of arrays sized by SetLength with several lengths, and rows of their own length. }
var
  m: array of array of Extended;
  cube: array of array of array of Integer;
  tri: array of array of Integer;
  i, j, k: Integer;
begin
  SetLength(m, 3, 4);
  for i := 0 to 2 do
    for j := 0 to 3 do
      m[i][j] := i * 10 + j;
  Writeln(Length(m), ' ', Length(m[0]), ' ', m[2, 3]:0:0);
  SetLength(m[1], 6);
  Writeln(Length(m[1]), ' ', High(m[1]), ' ', m[1, 3]:0:0, ' ', m[1, 5]:0:0);
  SetLength(cube, 2, 3, 4);
  for i := 0 to 1 do
    for j := 0 to 2 do
      for k := 0 to 3 do
        cube[i, j, k] := i * 100 + j * 10 + k;
  Writeln(cube[1, 2, 3], ' ', Length(cube[1]), ' ', Length(cube[1, 2]));
  SetLength(tri, 5);
  for i := 0 to 4 do
  begin
    SetLength(tri[i], i + 1);
    tri[i][0] := 1;
    tri[i][i] := 1;
    for j := 1 to i - 1 do
      tri[i][j] := tri[i - 1][j - 1] + tri[i - 1][j];
  end;
  for j := 0 to 4 do
    Write(tri[4][j], ' ');
  Writeln;
  SetLength(m, 0, 0);
  Writeln(Length(m));
end.
