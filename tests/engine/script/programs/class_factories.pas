program ClassFactories;
{ Class methods that make instances with a bare Create and call each other by name. }
type
  TShape = class
    Name: string;
    Sides: Integer;
    constructor Create;
    class function Triangle: TShape;
    class function Square: TShape;
    class function SidesOf(const n: string): Integer;
  end;

constructor TShape.Create;
begin
  Name := 'shape';
end;

class function TShape.SidesOf(const n: string): Integer;
begin
  if n = 'triangle' then Result := 3 else Result := 4;
end;

class function TShape.Triangle: TShape;
begin
  Result := Create;
  Result.Name := 'triangle';
  Result.Sides := SidesOf(Result.Name);
end;

class function TShape.Square: TShape;
begin
  Result := Create;
  Result.Name := 'square';
  Result.Sides := SidesOf('square');
end;

var
  t, s: TShape;
begin
  t := TShape.Triangle;
  s := TShape.Square;
  Writeln(t.Name, ' ', t.Sides, ' ', s.Name, ' ', s.Sides, ' ', t.ClassName);
  t.Free;
  s.Free;
end.
