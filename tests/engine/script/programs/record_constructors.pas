program RecordConstructors;
{ Records with constructors, methods and class functions, and typed record constants. }
uses SysUtils;
type
  TVec = record
    X, Y: Double;
    constructor Create(ax, ay: Double);
    function Len: Double;
    function Add(const o: TVec): TVec;
    procedure Scale(f: Double);
    function ToString: string;
    class function Zero: TVec; static;
  end;
  TPair = record Key: string; Value: Integer; end;
const
  Origin: TPair = (Key: 'origin'; Value: 0);
  Pairs: array[0..1] of TPair = ((Key: 'a'; Value: 1), (Key: 'b'; Value: 2));
constructor TVec.Create(ax, ay: Double); begin X := ax; Y := ay; end;
function TVec.Len: Double; begin Result := Sqrt(X * X + Y * Y); end;
function TVec.Add(const o: TVec): TVec; begin Result.X := X + o.X; Result.Y := Y + o.Y; end;
procedure TVec.Scale(f: Double); begin X := X * f; Y := Self.Y * f; end;
function TVec.ToString: string; begin Result := Format('(%.1f, %.1f)', [X, Y]); end;
class function TVec.Zero: TVec; begin Result.X := 0; Result.Y := 0; end;
var v, w: TVec; p: TPair; i: Integer;
begin
  v := TVec.Create(3, 4);
  Writeln(v.Len:0:2, ' ', v.ToString);
  w := v.Add(TVec.Create(1, 1)); Writeln(w.ToString);
  w.Scale(2); Writeln(w.ToString, ' ', v.ToString);
  Writeln(TVec.Zero.ToString);
  p := Origin; Writeln(p.Key, p.Value);
  for i := 0 to 1 do Writeln(Pairs[i].Key, '=', Pairs[i].Value);
end.
