program Arrays;
{ Static arrays with ordinal bounds, multi-dimensional arrays, dynamic arrays. }
type
  TColor = (Red, Green, Blue);
  TVector = array[1..3] of Integer;
  TMatrix = array[1..3, 1..3] of Integer;
var
  a: array[0..9] of Integer;
  neg: array[-2..2] of Integer;
  counts: array['a'..'e'] of Integer;
  byColor: array[TColor] of string;
  flags: array[Boolean] of Integer;
  v, w: TVector;
  m: TMatrix;
  dyn, dyn2: array of Integer;
  words: array of string;
  grid: array of array of Integer;
  i, j, sum: Integer;
  c: Char;
  col: TColor;

function SumVector(const x: TVector): Integer;
var
  k: Integer;
begin
  Result := 0;
  for k := Low(x) to High(x) do
    Result := Result + x[k];
end;

procedure Scale(var x: TVector; f: Integer);
var
  k: Integer;
begin
  for k := 1 to 3 do
    x[k] := x[k] * f;
end;

procedure Clobber(x: TVector);
begin
  x[1] := -1;
end;

begin
  for i := 0 to 9 do
    a[i] := i * i;
  sum := 0;
  for i := Low(a) to High(a) do
    sum := sum + a[i];
  Writeln(sum, ' ', Length(a), ' ', Low(a), ' ', High(a));
  for i := -2 to 2 do
    neg[i] := i * 10;
  Writeln(neg[-2], ' ', neg[0], ' ', neg[2], ' ', Low(neg), ' ', High(neg));
  for c := 'a' to 'e' do
    counts[c] := 0;
  counts['c'] := counts['c'] + 5;
  Inc(counts['a']);
  Writeln(counts['a'], counts['b'], counts['c']);
  byColor[Red] := 'red';
  byColor[Green] := 'green';
  byColor[Blue] := 'blue';
  for col := Red to Blue do
    Write(byColor[col], ' ');
  Writeln;
  flags[False] := 0;
  flags[True] := 1;
  Writeln(flags[3 > 2], flags[2 > 3]);
  v[1] := 1;
  v[2] := 2;
  v[3] := 3;
  w := v;
  w[1] := 100;
  Writeln(v[1], ' ', w[1], ' ', SumVector(v), ' ', SumVector(w));
  Scale(v, 10);
  Clobber(v);
  Writeln(v[1], ' ', v[2], ' ', v[3]);
  for i := 1 to 3 do
    for j := 1 to 3 do
      m[i, j] := i * 10 + j;
  Writeln(m[1, 1], ' ', m[2][3], ' ', m[3, 2]);
  SetLength(dyn, 5);
  for i := 0 to High(dyn) do
    dyn[i] := i + 1;
  Writeln(Length(dyn), ' ', Low(dyn), ' ', High(dyn), ' ', dyn[4]);
  dyn2 := dyn;
  dyn2[0] := 99;
  Writeln(dyn[0], ' shared');
  SetLength(dyn, 7);
  Writeln(Length(dyn), ' ', dyn[4], ' ', dyn[6]);
  SetLength(dyn, 2);
  Writeln(Length(dyn), ' ', dyn[1]);
  SetLength(dyn, 0);
  Writeln(Length(dyn), ' ', High(dyn));
  SetLength(words, 3);
  words[0] := 'alpha';
  words[1] := 'beta';
  words[2] := words[0] + words[1];
  Writeln(words[2], ' ', Length(words[2]));
  SetLength(grid, 3);
  for i := 0 to 2 do
  begin
    SetLength(grid[i], i + 1);
    for j := 0 to i do
      grid[i][j] := i + j;
  end;
  Writeln(Length(grid[2]), ' ', grid[2][2], ' ', grid[1, 0]);
  dyn := Copy(dyn2, 1, 3);
  Writeln(Length(dyn), ' ', dyn[0], ' ', dyn[2]);
  Writeln(dyn = nil, ' ', dyn <> nil, ' ', dyn = dyn2);
  dyn := nil;
  Writeln(Length(dyn), ' ', dyn = nil);
end.
