program OpenArrays;
{ Open array constructors one after another, of different element types and sizes. }
function SumI(const a: array of Integer): Integer;
var
  i: Integer;
begin
  Result := 0;
  for i := 0 to High(a) do
    Result := Result + a[i];
end;

function Cat(const a: array of string): string;
var
  i: Integer;
begin
  Result := '';
  for i := 0 to High(a) do
    Result := Result + a[i] + ';';
end;

function Mean(const a: array of Extended): Extended;
var
  i: Integer;
begin
  Result := 0;
  for i := 0 to High(a) do
    Result := Result + a[i];
  Result := Result / Length(a);
end;

begin
  Writeln(SumI([1, 2, 3, 4, 5]));
  Writeln(Cat(['x', 'y']));
  Writeln(SumI([7]));
  Writeln(Mean([1.5, 2.5, 3.5]):0:3);
  Writeln(Cat(['a', 'b', 'c', 'd', 'e', 'f']), ' ', SumI([]), ' ', Cat([]));
end.
