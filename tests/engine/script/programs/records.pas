program Records;
{ Records: fields, nesting, with, copy semantics, records in arrays and as results. }
type
  TPoint = record
    X, Y: Integer;
  end;
  TPerson = record
    Name: string;
    Age: Integer;
    Home: TPoint;
    Scores: array[1..3] of Integer;
  end;
const
  Origin: TPoint = (X: 0; Y: 0);
  Corners: array[1..2] of TPoint = ((X: 1; Y: 2), (X: 3; Y: 4));
  Primes: array[0..4] of Integer = (2, 3, 5, 7, 11);
  Title: string = 'records';
var
  p, q: TPoint;
  a, b: TPerson;
  pts: array[1..3] of TPoint;
  people: array of TPerson;
  i: Integer;

function MakePoint(x, y: Integer): TPoint;
begin
  Result.X := x;
  Result.Y := y;
end;

function Add(const a, b: TPoint): TPoint;
begin
  Result := MakePoint(a.X + b.X, a.Y + b.Y);
end;

procedure Move(var p: TPoint; dx: Integer);
begin
  p.X := p.X + dx;
end;

procedure Touch(p: TPoint);
begin
  p.X := -1;
  Writeln('inside ', p.X);
end;

function Describe(const p: TPerson): string;
begin
  Result := p.Name + ' (' + Chr(Ord('0') + p.Age div 10) + Chr(Ord('0') + p.Age mod 10) + ')';
end;

begin
  p.X := 1;
  p.Y := 2;
  q := p;
  q.X := 10;
  Writeln(p.X, ' ', p.Y, ' ', q.X, ' ', q.Y);
  p := Add(p, q);
  Writeln(p.X, ' ', p.Y);
  Move(p, 5);
  Touch(p);
  Writeln(p.X);
  with p do
  begin
    X := 100;
    Y := X + 1;
  end;
  Writeln(p.X, ' ', p.Y);
  a.Name := 'Ada';
  a.Age := 36;
  a.Home.X := 3;
  a.Home.Y := 4;
  a.Scores[1] := 7;
  a.Scores[2] := 8;
  a.Scores[3] := 9;
  b := a;
  b.Name := 'Bob';
  b.Home.X := 30;
  b.Scores[2] := 80;
  Writeln(Describe(a), ' ', a.Home.X, ' ', a.Scores[2]);
  Writeln(Describe(b), ' ', b.Home.X, ' ', b.Scores[2]);
  with a, Home do
    Writeln(Name, ' ', X + Y);
  for i := 1 to 3 do
    pts[i] := MakePoint(i, i * i);
  pts[2].Y := 0;
  Writeln(pts[1].Y, ' ', pts[2].Y, ' ', pts[3].Y);
  SetLength(people, 2);
  people[0] := a;
  people[1] := b;
  people[0].Age := 40;
  Writeln(people[0].Age, ' ', a.Age, ' ', people[1].Name);
  with people[1] do
    Age := Age + 1;
  Writeln(people[1].Age);
  p := Origin;
  Inc(p.X);
  Writeln(Title, ' ', p.X, ' ', Origin.X, ' ', Corners[2].Y, ' ', Primes[4] + Primes[0]);
end.
