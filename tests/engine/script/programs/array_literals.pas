program ArrayLiterals;
{ A dynamic array takes a bracketed list of items, as an open array argument does. }
type
  TIntArr = array of Integer;
var
  a: TIntArr;
  s: array of string;
  x: array of Extended;
  i: Integer;

function Sum(const v: array of Integer): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 0 to High(v) do Result := Result + v[k];
end;

begin
  a := [1, 2, 3];
  Writeln(Length(a), ' ', Sum(a), ' ', Sum([10, 20]));
  s := ['one', 'two'];
  Writeln(s[0], ' ', s[1]);
  x := [1, 2.5];
  Writeln(x[0]:0:1, ' ', x[1]:0:1);
  a := [];
  Writeln(Length(a));
  i := 7;
  a := [i, i * 2, i * 3];
  for i in a do Write(i, ' ');
  Writeln;
end.
