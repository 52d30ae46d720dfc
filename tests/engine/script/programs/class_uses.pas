program ClassUses;
{ Objects in arrays, records and parameters, trees, overloaded methods, with, Self and
  names that hide members. }
uses SysUtils;
type
  TPoint = record
    X, Y: Integer;
  end;

  TTree = class
    Key: Integer;
    Left, Right: TTree;
    constructor Create(AKey: Integer);
    procedure Insert(AKey: Integer);
    function Sum: Integer;
    function Depth: Integer;
    procedure Walk(var Text: string);
  end;

  TCounter = class
  private
    FCount: Integer;
    FOrigin: TPoint;
    FLog: array of string;
  public
    procedure Add; overload;
    procedure Add(N: Integer); overload;
    procedure Add(const S: string); overload;
    procedure Move(X: Integer);
    function Self2: TCounter;
    property Count: Integer read FCount write FCount;
  end;

  TAnimal = class
    function Sound: string; virtual;
    function Speak: string;
  end;
  TDog = class(TAnimal)
    function Sound: string; override;
  end;
  TPuppy = class(TDog)
    function Sound: string; override;
  end;

constructor TTree.Create(AKey: Integer);
begin
  Key := AKey;
end;

procedure TTree.Insert(AKey: Integer);
begin
  if AKey < Key then
  begin
    if Left = nil then Left := TTree.Create(AKey) else Left.Insert(AKey);
  end
  else if Right = nil then
    Right := TTree.Create(AKey)
  else
    Right.Insert(AKey);
end;

function TTree.Sum: Integer;
begin
  Result := Key;
  if Left <> nil then Result := Result + Left.Sum;
  if Assigned(Right) then Result := Result + Right.Sum;
end;

function TTree.Depth: Integer;
var
  l, r: Integer;
begin
  l := 0;
  r := 0;
  if Left <> nil then l := Left.Depth;
  if Right <> nil then r := Right.Depth;
  if l > r then Result := l + 1 else Result := r + 1;
end;

procedure TTree.Walk(var Text: string);
begin
  if Left <> nil then Left.Walk(Text);
  Text := Text + IntToStr(Key) + ' ';
  if Right <> nil then Right.Walk(Text);
end;

procedure TCounter.Add;
begin
  Inc(FCount);
end;

procedure TCounter.Add(N: Integer);
begin
  FCount := FCount + N;
  SetLength(FLog, Length(FLog) + 1);
  FLog[High(FLog)] := 'add ' + IntToStr(N);
end;

procedure TCounter.Add(const S: string);
begin
  Add(Length(S));
end;

procedure TCounter.Move(X: Integer);
var
  FCount: Integer;
begin
  FCount := 100;  { a local hides the field }
  FOrigin.X := FOrigin.X + X + FCount - 100;
  Self.FOrigin.Y := FOrigin.Y + 1;
end;

function TCounter.Self2: TCounter;
begin
  Result := Self;
end;

function TAnimal.Sound: string;
begin
  Result := '...';
end;

function TAnimal.Speak: string;
begin
  Result := ClassName + ' says ' + Sound;
end;

function TDog.Sound: string;
begin
  Result := 'woof';
end;

function TPuppy.Sound: string;
begin
  Result := inherited Sound + ' (small)';
end;

function Total(const Items: array of TCounter): Integer;
var
  i: Integer;
begin
  Result := 0;
  for i := 0 to High(Items) do
    Result := Result + Items[i].Count;
end;

function MakeCounter(Start: Integer): TCounter;
begin
  Result := TCounter.Create;
  Result.Count := Start;
end;

var
  t: TTree;
  text: string;
  c, d: TCounter;
  list: array of TCounter;
  animals: array[0..2] of TAnimal;
  i: Integer;
begin
  t := TTree.Create(50);
  for i := 1 to 20 do
    t.Insert((i * 37) mod 101);
  text := '';
  t.Walk(text);
  Writeln(text);
  Writeln(t.Sum, ' ', t.Depth);
  c := TCounter.Create;
  c.Add;
  c.Add(10);
  c.Add('abc');
  c.Move(5);
  c.Move(2);
  Writeln(c.Count, ' ', c.FOrigin.X, ' ', c.FOrigin.Y, ' ', Length(c.FLog), ' ', c.FLog[0]);
  with c do
  begin
    Add(3);
    Count := Count * 2;
  end;
  Writeln(c.Self2.Count, ' ', c.Self2 = c);
  SetLength(list, 3);
  for i := 0 to 2 do
    list[i] := MakeCounter(i * 5);
  d := list[2];
  d.Add;
  Writeln(Total(list), ' ', Total([c, d]));
  animals[0] := TAnimal.Create;
  animals[1] := TDog.Create;
  animals[2] := TPuppy.Create;
  for i := 0 to 2 do
    Writeln(animals[i].Speak, ' ', animals[i] is TDog);
end.
