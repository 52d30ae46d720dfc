program Algorithms;
{ A few complete small programs: a sieve, sorting, matrix product, string reversal,
  Towers of Hanoi and a binary search. }
uses SysUtils;
const
  N = 50;
type
  TMatrix = array[1..3, 1..3] of Extended;
var
  sieve: array[2..N] of Boolean;
  data: array of Integer;
  a, b, c: TMatrix;
  i, j, k, count, moves: Integer;
  s: string;

procedure Hanoi(n: Integer; from, dest, via: Char);
begin
  if n = 0 then Exit;
  Hanoi(n - 1, from, via, dest);
  Inc(moves);
  if n = 3 then Write(from, '->', dest, ' ');
  Hanoi(n - 1, via, dest, from);
end;

procedure InsertionSort(var d: array of Integer);
var
  x, y, t: Integer;
begin
  for x := 1 to High(d) do
  begin
    t := d[x];
    y := x - 1;
    while (y >= 0) and (d[y] > t) do
    begin
      d[y + 1] := d[y];
      Dec(y);
    end;
    d[y + 1] := t;
  end;
end;

function BinarySearch(const d: array of Integer; key: Integer): Integer;
var
  lo, hi, mid: Integer;
begin
  lo := 0;
  hi := High(d);
  Result := -1;
  while lo <= hi do
  begin
    mid := (lo + hi) div 2;
    if d[mid] = key then
    begin
      Result := mid;
      Exit;
    end
    else if d[mid] < key then
      lo := mid + 1
    else
      hi := mid - 1;
  end;
end;

function Reverse(const s: string): string;
var
  x: Integer;
begin
  Result := '';
  for x := Length(s) downto 1 do
    Result := Result + s[x];
end;

function IsPalindrome(s: string): Boolean;
begin
  s := LowerCase(s);
  Result := s = Reverse(s);
end;

begin
  for i := 2 to N do
    sieve[i] := True;
  for i := 2 to N do
    if sieve[i] then
    begin
      j := i * i;
      while j <= N do
      begin
        sieve[j] := False;
        j := j + i;
      end;
    end;
  count := 0;
  for i := 2 to N do
    if sieve[i] then
    begin
      Write(i, ' ');
      Inc(count);
    end;
  Writeln('(', count, ' primes)');

  SetLength(data, 12);
  k := 7;
  for i := 0 to High(data) do
  begin
    k := (k * 31 + 11) mod 97;
    data[i] := k;
  end;
  InsertionSort(data);
  for i := 0 to High(data) do
    Write(data[i], ' ');
  Writeln;
  Writeln(BinarySearch(data, data[5]), ' ', BinarySearch(data, 1000));

  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      a[i, j] := i + j;
      b[i, j] := i * j;
    end;
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      c[i, j] := 0;
      for k := 1 to 3 do
        c[i, j] := c[i, j] + a[i, k] * b[k, j];
    end;
  for i := 1 to 3 do
  begin
    for j := 1 to 3 do
      Write(c[i, j]:6:1);
    Writeln;
  end;

  s := 'Hello, World';
  Writeln(Reverse(s), ' ', IsPalindrome('Racecar'), ' ', IsPalindrome('Pascal'));
  moves := 0;
  Hanoi(5, 'A', 'C', 'B');
  Writeln;
  Writeln('moves ', moves);
end.
