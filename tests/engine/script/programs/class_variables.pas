program ClassVariables;
{ Class variables: one per class, shared by its instances and descendants. }
uses SysUtils;
type
  TCounter = class
  private
    class var FCount: Integer;
    class var Log: string;
  public
    Id: Integer;
    constructor Create;
    function Describe: string;
    class function Count: Integer;
  end;
  TSpecial = class(TCounter)
    procedure Note;
  end;

constructor TCounter.Create;
begin
  Inc(FCount);
  Id := FCount;
  Log := Log + '+';
end;

function TCounter.Describe: string;
begin
  Result := 'object ' + IntToStr(Id) + ' of ' + IntToStr(FCount);
end;

class function TCounter.Count: Integer;
begin
  Result := FCount;
end;

procedure TSpecial.Note;
begin
  Log := Log + '!';
end;

var
  a, b: TCounter;
  s: TSpecial;
begin
  a := TCounter.Create;
  b := TCounter.Create;
  s := TSpecial.Create;
  s.Note;
  Writeln(TCounter.Count, ' ', TSpecial.FCount, ' ', b.Describe, ' ', TCounter.Log);
  TCounter.FCount := 10;
  Writeln(a.Count, ' ', s.Count);
  a.Free;
  b.Free;
  s.Free;
end.
