program Classes;
uses SysUtils;
{ Classes of the program's own: fields, methods, virtual dispatch, constructors,
  destructors, properties, inherited, is and as. }
type
  TShape = class
  private
    FName: string;
  public
    constructor Create(const AName: string);
    destructor Destroy; override;
    function Area: Extended; virtual; abstract;
    function Describe: string; virtual;
    property Name: string read FName write FName;
  end;

  TCircle = class(TShape)
  private
    FRadius: Extended;
    procedure SetRadius(Value: Extended);
  public
    constructor Create(ARadius: Extended);
    function Area: Extended; override;
    property Radius: Extended read FRadius write SetRadius;
  end;

  TRect = class(TShape)
    W, H: Extended;
    constructor Create(AW, AH: Extended);
    function Area: Extended; override;
    function Describe: string; override;
  end;

  TNode = class;
  TList = class
  private
    FHead: TNode;
    FCount: Integer;
    function GetItem(Index: Integer): Integer;
  public
    procedure Add(Value: Integer);
    property Count: Integer read FCount;
    property Items[Index: Integer]: Integer read GetItem; default;
  end;
  TNode = class
    Value: Integer;
    Next: TNode;
  end;

var
  Destroyed: Integer;

constructor TShape.Create(const AName: string);
begin
  inherited Create;
  FName := AName;
end;

destructor TShape.Destroy;
begin
  Inc(Destroyed);
  inherited;
end;

function TShape.Describe: string;
begin
  Result := Name + ' of area ' + FloatToStrF(Area, ffFixed, 15, 3);
end;

constructor TCircle.Create(ARadius: Extended);
begin
  inherited Create('circle');
  Radius := ARadius;
end;

procedure TCircle.SetRadius(Value: Extended);
begin
  if Value < 0 then Value := -Value;
  FRadius := Value;
end;

function TCircle.Area: Extended;
begin
  Result := Pi * Sqr(FRadius);
end;

constructor TRect.Create(AW, AH: Extended);
begin
  inherited Create('rectangle');
  W := AW;
  H := AH;
end;

function TRect.Area: Extended;
begin
  Result := W * H;
end;

function TRect.Describe: string;
begin
  Result := inherited Describe + ' (' + FloatToStr(W) + ' x ' + FloatToStr(H) + ')';
end;

procedure TList.Add(Value: Integer);
var
  n: TNode;
begin
  n := TNode.Create;
  n.Value := Value;
  n.Next := FHead;
  FHead := n;
  Inc(FCount);
end;

function TList.GetItem(Index: Integer): Integer;
var
  n: TNode;
  i: Integer;
begin
  n := FHead;
  for i := 1 to Index do
    n := n.Next;
  Result := n.Value;
end;

var
  shapes: array[1..3] of TShape;
  s: TShape;
  c: TCircle;
  l: TList;
  i: Integer;
begin
  shapes[1] := TCircle.Create(-2);
  shapes[2] := TRect.Create(3, 4.5);
  shapes[3] := TCircle.Create(0.5);
  for i := 1 to 3 do
    Writeln(shapes[i].Describe);
  for i := 1 to 3 do
  begin
    s := shapes[i];
    if s is TCircle then
      Writeln(s.ClassName, ' radius ', (s as TCircle).Radius:0:2)
    else
      Writeln(s.ClassName, ' ', TRect(s).W:0:1);
  end;
  c := TCircle(shapes[1]);
  c.Name := 'big circle';
  c.Radius := 10;
  Writeln(shapes[1].Describe);
  Writeln(Assigned(c), ' ', c = shapes[1], ' ', c <> nil);
  for i := 1 to 3 do
    shapes[i].Free;
  Writeln('destroyed ', Destroyed);
  c := nil;
  Writeln(Assigned(c));
  l := TList.Create;
  for i := 1 to 5 do
    l.Add(i * i);
  Write(l.Count, ':');
  for i := 0 to l.Count - 1 do
    Write(' ', l[i]);
  Writeln;
  FreeAndNil(l);
  Writeln(Assigned(l));
  try
    s := TRect.Create(1, 1);
    c := s as TCircle;
  except
    on E: EInvalidCast do Writeln(E.ClassName, ': not a circle');
  end;
  s.Free;
end.
