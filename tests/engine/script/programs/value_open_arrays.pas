program ValueOpenArrays;
{ A value open array parameter is the routine's own copy; a const one and a dynamic array
  type are the caller's array. }
type
  TIntArr = array of Integer;
var
  d: array of Integer;
  s: array[0..1] of Integer;
  t: TIntArr;

procedure Zero(a: array of Integer);
begin
  a[0] := 555;
  Writeln('inside ', a[0]);
end;

function Median(data: array of Double): Double;
var i, j: Integer; x: Double;
begin
  for i := 1 to High(data) do
    for j := High(data) downto i do
      if data[j - 1] > data[j] then
      begin
        x := data[j - 1]; data[j - 1] := data[j]; data[j] := x;
      end;
  Result := data[Length(data) div 2];
end;

procedure Shared(a: TIntArr);
begin
  a[0] := 7;
end;

var v: array of Double;
begin
  SetLength(d, 2); d[0] := 1; s[0] := 1;
  Zero(d);
  Zero(s);
  Writeln(d[0], ' ', s[0]);
  SetLength(v, 5);
  v[0] := 5; v[1] := 1; v[2] := 4; v[3] := 2; v[4] := 3;
  Writeln(Median(v):0:1, ' ', v[0]:0:1, ' ', v[4]:0:1);
  SetLength(t, 1);
  Shared(t);
  Writeln(t[0]);
end.
