program Variants;
{ Variant records: the tag is a field, every variant's fields are usable. }
type
  TShapeKind = (Circle, Rect);
  TShape = record
    name: string;
    case kind: TShapeKind of
      Circle: (radius: Extended);
      Rect: (width, height: Extended);
  end;
  TNum = record
    case Integer of
      0: (i: Integer);
      1: (b: Byte; w: Word);
      2, 3: (e: Extended);
  end;
  TMixed = record
    a: Byte;
    case Byte of
      0: (c: Integer);
      1: (d: Double);
  end;

function Area(const s: TShape): Extended;
begin
  case s.kind of
    Circle: Result := Pi * s.radius * s.radius;
  else
    Result := s.width * s.height;
  end;
end;

var
  s: TShape;
  n: TNum;
begin
  s.name := 'disc';
  s.kind := Circle;
  s.radius := 2;
  Writeln(s.name, ' ', Area(s):0:6);
  s.name := 'box';
  s.kind := Rect;
  s.width := 3;
  s.height := 4.5;
  Writeln(s.name, ' ', Area(s):0:2);
  n.e := 1.5;
  Writeln(n.e:0:1);
  Writeln(SizeOf(TShape), ' ', SizeOf(TNum), ' ', SizeOf(TMixed));
end.
