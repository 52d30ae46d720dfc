program PropertyForms;
{ Properties: array properties with const indexes, a default one, index specifiers, and
  fields read and written through a property. }
uses SysUtils;
type
  TPt = record X, Y: Integer; end;
  TDict = class
  private
    FKeys, FVals: array of string;
    FPos: TPt;
    FFlags: array[0..3] of Boolean;
    function GetVal(const k: string): string;
    procedure SetVal(const k, v: string);
    function GetFlag(i: Integer): Boolean;
    procedure SetFlag(i: Integer; v: Boolean);
    function GetCoord(idx: Integer): Integer;
    procedure SetCoord(idx: Integer; v: Integer);
  public
    property Values[const k: string]: string read GetVal write SetVal; default;
    property Flags[i: Integer]: Boolean read GetFlag write SetFlag;
    property Pos: TPt read FPos write FPos;
    property Left: Integer index 0 read GetCoord write SetCoord;
    property Top: Integer index 1 read GetCoord write SetCoord;
  end;
function TDict.GetVal(const k: string): string;
var i: Integer;
begin
  for i := 0 to High(FKeys) do if FKeys[i] = k then Exit(FVals[i]);
  Result := '<none>';
end;
procedure TDict.SetVal(const k, v: string);
var i: Integer;
begin
  for i := 0 to High(FKeys) do if FKeys[i] = k then begin FVals[i] := v; Exit; end;
  SetLength(FKeys, Length(FKeys) + 1); SetLength(FVals, Length(FVals) + 1);
  FKeys[High(FKeys)] := k; FVals[High(FVals)] := v;
end;
function TDict.GetFlag(i: Integer): Boolean; begin Result := FFlags[i]; end;
procedure TDict.SetFlag(i: Integer; v: Boolean); begin FFlags[i] := v; end;
function TDict.GetCoord(idx: Integer): Integer; begin if idx = 0 then Result := FPos.X else Result := FPos.Y; end;
procedure TDict.SetCoord(idx: Integer; v: Integer); begin if idx = 0 then FPos.X := v else FPos.Y := v; end;
var d: TDict; p: TPt;
begin
  d := TDict.Create;
  d['a'] := 'apple'; d.Values['b'] := 'banana'; d['a'] := d['a'] + '!';
  Writeln(d['a'], ' ', d['b'], ' ', d['zz']);
  d.Flags[2] := True; Writeln(d.Flags[2], d.Flags[1]);
  p.X := 3; p.Y := 4; d.Pos := p; Writeln(d.Pos.X, d.Pos.Y);
  d.Left := 10; d.Top := d.Left + 5; Writeln(d.Pos.X, ' ', d.Pos.Y, ' ', d.Top);
  d.Free;
end.
