program sort;
{ Quicksort of 100,000 pseudo-random integers in a dynamic array. }
var
  a: array of Integer;
  i, seed: Integer;
  ok: Boolean;

procedure QuickSort(lo, hi: Integer);
var
  i, j, pivot, t: Integer;
begin
  i := lo;
  j := hi;
  pivot := a[(lo + hi) div 2];
  repeat
    while a[i] < pivot do Inc(i);
    while a[j] > pivot do Dec(j);
    if i <= j then
    begin
      t := a[i];
      a[i] := a[j];
      a[j] := t;
      Inc(i);
      Dec(j);
    end;
  until i > j;
  if lo < j then QuickSort(lo, j);
  if i < hi then QuickSort(i, hi);
end;

begin
  SetLength(a, 100000);
  seed := 12345;
  for i := 0 to High(a) do
  begin
    seed := (seed * 1103 + 12345) mod 1000003;
    a[i] := seed;
  end;
  QuickSort(0, High(a));
  ok := True;
  for i := 1 to High(a) do
    if a[i - 1] > a[i] then ok := False;
  Writeln(ok, ' ', a[0], ' ', a[High(a)]);
end.
