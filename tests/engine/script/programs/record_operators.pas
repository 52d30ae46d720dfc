program RecordOperators;
{ Class operators of a record: arithmetic, comparison, negation and Implicit conversion. }
uses SysUtils;
type
  TVec = record
    X, Y: Double;
    constructor Create(AX, AY: Double);
    class operator Add(const a, b: TVec): TVec;
    class operator Subtract(const a, b: TVec): TVec;
    class operator Multiply(const a: TVec; k: Double): TVec;
    class operator Equal(const a, b: TVec): Boolean;
    class operator NotEqual(const a, b: TVec): Boolean;
    class operator Negative(const a: TVec): TVec;
    class operator Implicit(d: Double): TVec;
    function ToString: string;
  end;

constructor TVec.Create(AX, AY: Double);
begin
  X := AX;
  Y := AY;
end;

class operator TVec.Add(const a, b: TVec): TVec;
begin
  Result := TVec.Create(a.X + b.X, a.Y + b.Y);
end;

class operator TVec.Subtract(const a, b: TVec): TVec;
begin
  Result := TVec.Create(a.X - b.X, a.Y - b.Y);
end;

class operator TVec.Multiply(const a: TVec; k: Double): TVec;
begin
  Result := TVec.Create(a.X * k, a.Y * k);
end;

class operator TVec.Equal(const a, b: TVec): Boolean;
begin
  Result := (a.X = b.X) and (a.Y = b.Y);
end;

class operator TVec.NotEqual(const a, b: TVec): Boolean;
begin
  Result := not (a = b);
end;

class operator TVec.Negative(const a: TVec): TVec;
begin
  Result := TVec.Create(-a.X, -a.Y);
end;

class operator TVec.Implicit(d: Double): TVec;
begin
  Result := TVec.Create(d, d);
end;

function TVec.ToString: string;
begin
  Result := Format('(%.2f, %.2f)', [X, Y]);
end;

var
  a, b, c: TVec;
begin
  a := TVec.Create(1, 2);
  b := TVec.Create(3, 5);
  c := a + b;
  Writeln(c.ToString, ' ', (b - a).ToString, ' ', (a * 2.5).ToString, ' ', (-a).ToString);
  Writeln(a = b, ' ', a <> b, ' ', (a + b) = TVec.Create(4, 7));
  c := 1.5;
  Writeln(c.ToString, ' ', (a + 10).ToString);
end.
