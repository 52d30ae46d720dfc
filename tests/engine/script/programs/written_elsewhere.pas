program WrittenElsewhere;
{ Spellings of Free Pascal and Delphi programs: initial values for dynamic arrays, nested
  array literals, names qualified by their unit, << and >>, System's rotations and
  arithmetic shifts, and MaxValue of Doubles written as a Double. }
uses SysUtils, Math;
type
  TMatrix = array of array of Double;
var
  primes: array of Integer = [2, 3, 5, 7, 11];
  grid: array of array of Integer = [[1, 2, 3], [4, 5], []];
  m: TMatrix;
  prices: array of Double;
  i, j: Integer;
  b: Byte;
  w: Word;
  x: Integer;
  s: ShortInt;
  n64: Int64;
begin
  for i := 0 to High(primes) do Write(primes[i], ' ');
  Writeln(Length(primes));
  for i := 0 to High(grid) do
  begin
    Write(Length(grid[i]), ':');
    for j := 0 to High(grid[i]) do Write(' ', grid[i][j]);
    Writeln;
  end;
  m := [[1.5, 2], [3, 4.25], [5]];
  for i := 0 to High(m) do
  begin
    for j := 0 to High(m[i]) do Write(m[i][j]:6:2);
    Writeln;
  end;
  Writeln(SysUtils.IntToStr(42), ' ', Math.Max(3, 9), ' ', System.Length('abc'));
  Writeln(SysUtils.Format('%d-%s', [7, 'x']), ' ', Math.Floor(2.5));
  x := 1 << 10;
  Writeln(x, ' ', x >> 3, ' ', (x << 2) >> 1, ' ', 5 shl 1 << 1);
  b := $81;
  Writeln(RolByte(b), ' ', RorByte(b), ' ', RolByte(b, 4), ' ', RorByte(b, 9));
  w := $8001;
  Writeln(RolWord(w), ' ', RorWord(w), ' ', RolWord(w, 8), ' ', RolDWord($80000001, 1), ' ',
    RorDWord(3, 1));
  s := -100;
  Writeln(SarShortInt(s), ' ', SarShortInt(s, 3), ' ', SarSmallInt(-1000, 4), ' ',
    SarLongint(-123456789, 7), ' ', SarLongint(1000, 2));
  n64 := -1234567890123;
  Writeln(SarInt64(n64), ' ', SarInt64(n64, 20), ' ', SarInt64(n64, 64));
  prices := [1.25, 19.99, 7.5, 0.1];
  Writeln(MaxValue(prices));
  Writeln(MinValue(prices));
  Writeln(Math.MaxValue(prices) + 1);
  Writeln(MaxValue(prices):0:2);
end.
