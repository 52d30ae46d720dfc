program RecordMethods;
{ Records with methods: Self is the record itself. }
uses SysUtils;
type
  TVec = record
    X, Y: Extended;
    function Len: Extended;
    procedure Scale(f: Extended);
    function Add(const o: TVec): TVec;
    function ToString: string;
  end;

function TVec.Len: Extended;
begin
  Result := Sqrt(X * X + Y * Y);
end;

procedure TVec.Scale(f: Extended);
begin
  X := X * f;
  Self.Y := Self.Y * f;
end;

function TVec.Add(const o: TVec): TVec;
begin
  Result.X := X + o.X;
  Result.Y := Y + o.Y;
end;

function TVec.ToString: string;
begin
  Result := '(' + FloatToStr(X) + ', ' + FloatToStr(Y) + ') |' + FloatToStrF(Len, ffFixed, 15, 3) + '|';
end;

var
  a, b, c: TVec;
  list: array[1..3] of TVec;
  i: Integer;
begin
  a.X := 3;
  a.Y := 4;
  Writeln(a.Len:0:2);
  b := a;
  b.Scale(2);
  Writeln(a.ToString, ' ', b.ToString);
  c := a.Add(b);
  Writeln(c.ToString);
  for i := 1 to 3 do
  begin
    list[i].X := i;
    list[i].Y := -i;
    list[i].Scale(i);
  end;
  for i := 1 to 3 do
    Write(list[i].ToString, ' ');
  Writeln;
end.
