program ToStrings;
{ ToString: the class name, or what a class's override says. }
uses SysUtils;
type
  TPoint2 = class
    X, Y: Integer;
    constructor Create(AX, AY: Integer);
    function ToString: string; override;
  end;
  TPlain = class end;
constructor TPoint2.Create(AX, AY: Integer);
begin
  X := AX;
  Y := AY;
end;
function TPoint2.ToString: string;
begin
  Result := Format('(%d, %d)', [X, Y]);
end;
var
  p: TPoint2;
  o: TObject;
  q: TPlain;
begin
  p := TPoint2.Create(3, 4);
  o := p;
  q := TPlain.Create;
  Writeln(p.ToString, ' ', o.ToString, ' ', q.ToString);
  p.Free;
  q.Free;
end.
