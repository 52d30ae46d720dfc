program Procedural;
{ Procedural types: routines handed to other routines, kept in variables and arrays. }
type
  TFunc = function(x: Extended): Extended;
  TAction = procedure;
  TCompare = function(a, b: Integer): Boolean;

var
  Calls: Integer;

function Sq(x: Extended): Extended;
begin
  Result := x * x;
end;

function Cube(x: Extended): Extended;
begin
  Result := x * x * x;
end;

function Shifted(x: Extended): Extended;
begin
  Result := Sq(x) - 2;
end;

procedure Count;
begin
  Inc(Calls);
end;

function Less(a, b: Integer): Boolean;
begin
  Result := a < b;
end;

function Greater(a, b: Integer): Boolean;
begin
  Result := a > b;
end;

function Integrate(f: TFunc; a, b: Extended; n: Integer): Extended;
var
  i: Integer;
  h: Extended;
begin
  h := (b - a) / n;
  Result := 0;
  for i := 0 to n - 1 do
    Result := Result + f(a + (i + 0.5) * h) * h;
end;

function Bisect(f: TFunc; lo, hi: Extended): Extended;
var
  mid: Extended;
  i: Integer;
begin
  for i := 1 to 60 do
  begin
    mid := (lo + hi) / 2;
    if (f(lo) < 0) = (f(mid) < 0) then lo := mid else hi := mid;
  end;
  Result := (lo + hi) / 2;
end;

procedure Sort(var a: array of Integer; before: TCompare);
var
  i, j, t: Integer;
begin
  for i := 1 to High(a) do
  begin
    t := a[i];
    j := i - 1;
    while (j >= 0) and before(t, a[j]) do
    begin
      a[j + 1] := a[j];
      Dec(j);
    end;
    a[j + 1] := t;
  end;
end;

var
  g: TFunc;
  act: TAction;
  fs: array[1..2] of TFunc;
  nums: array[0..5] of Integer;
  i: Integer;
begin
  Writeln(Integrate(Sq, 0, 1, 1000):0:6, ' ', Integrate(@Cube, 0, 2, 1000):0:4);
  Writeln(Bisect(Shifted, 0, 2):0:12);
  g := Sq;
  Writeln(g(3):0:1, ' ', Assigned(g));
  g := nil;
  Writeln(Assigned(g));
  fs[1] := Sq;
  fs[2] := Cube;
  for i := 1 to 2 do
    Write(fs[i](2):0:0, ' ');
  Writeln;
  act := Count;
  act;
  act();
  Writeln(Calls);
  nums[0] := 5; nums[1] := 2; nums[2] := 9; nums[3] := 1; nums[4] := 7; nums[5] := 3;
  Sort(nums, Less);
  for i := 0 to 5 do Write(nums[i], ' ');
  Writeln;
  Sort(nums, Greater);
  for i := 0 to 5 do Write(nums[i], ' ');
  Writeln;
end.
