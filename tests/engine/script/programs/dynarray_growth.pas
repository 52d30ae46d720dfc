program DynArrayGrowth;
{ Dynamic arrays grown and shrunk one element at a time, in place when no one else holds
  them; SetLength gives a shared array a copy of its own. }
uses SysUtils;
type
  TItem = record
    Name: string;
    Tags: array of Integer;
    Pos: array[1..2] of Integer;
  end;
var
  a, b: array of Integer;
  s: array of string;
  items: array of TItem;
  it: TItem;
  m: array of array of Integer;
  i, j: Integer;
  sum: Int64;
begin
  for i := 1 to 100000 do
  begin
    SetLength(a, Length(a) + 1);
    a[High(a)] := i;
  end;
  sum := 0;
  for i := 0 to High(a) do sum := sum + a[i];
  Writeln(Length(a), ' ', a[0], ' ', a[High(a)], ' ', sum);

  while Length(a) > 10 do SetLength(a, Length(a) - 1);
  SetLength(a, Length(a));
  Writeln(Length(a), ' ', a[9]);
  SetLength(a, 12);
  Writeln(a[9], ' ', a[10], ' ', a[11]);

  b := a;
  SetLength(a, Length(a) + 1);
  a[0] := -1;
  Writeln('grown copy: ', Length(a), ' ', a[0], ' / shared before: ', Length(b), ' ', b[0]);
  a := b;
  SetLength(b, Length(b));
  b[1] := 77;
  Writeln('same length: ', a[1], ' ', b[1]);
  b := a;
  a[2] := 55;
  Writeln('no SetLength, still shared: ', b[2]);

  for i := 1 to 10 do
  begin
    SetLength(s, Length(s) + 1);
    s[High(s)] := 's' + IntToStr(i);
  end;
  SetLength(s, 3);
  SetLength(s, 6);
  Writeln(s[0], ' ', s[2], ' [', s[3], '] [', s[5], '] ', Length(s));
  SetLength(s, 0);
  SetLength(s, 2);
  Writeln('[', s[0], '] ', Length(s));

  for i := 1 to 1000 do
  begin
    it.Name := 'item' + IntToStr(i);
    SetLength(it.Tags, i mod 4);
    for j := 0 to High(it.Tags) do it.Tags[j] := i * 10 + j;
    it.Pos[1] := i;
    it.Pos[2] := -i;
    SetLength(items, Length(items) + 1);
    items[High(items)] := it;
  end;
  it.Name := 'changed';
  it.Pos[1] := 0;
  Writeln(items[998].Name, ' ', Length(items[998].Tags), ' ', items[998].Tags[2], ' ',
    items[998].Pos[1], ' ', items[998].Pos[2]);
  SetLength(items, 5);
  Writeln(Length(items), ' ', items[4].Name, ' ', items[4].Pos[2], ' ', items[2].Tags[0]);
  SetLength(items, 7);
  Writeln('[', items[6].Name, '] ', Length(items[6].Tags), ' ', items[6].Pos[1], ' ',
    items[6].Pos[2]);

  for i := 1 to 200 do
  begin
    SetLength(m, Length(m) + 1);
    SetLength(m[High(m)], i mod 3 + 1);
    m[High(m)][0] := i;
  end;
  sum := 0;
  for i := 0 to High(m) do sum := sum + m[i][0] + Length(m[i]);
  Writeln(Length(m), ' ', sum);
  b := Copy(a, 95, 10);
  Writeln(Length(b));
  b := Copy(a, 5, 3);
  Writeln(Length(b), ' ', b[0], ' ', b[2]);
end.
