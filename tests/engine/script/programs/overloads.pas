program Overloads;
{ Routines that share a name: the call picks the declaration its arguments fit best. }
type
  TPoint = record x, y: Integer; end;

procedure Show(x: Integer); overload;
begin
  Writeln('Integer ', x);
end;

procedure Show(x: Extended); overload;
begin
  Writeln('Extended ', x:0:2);
end;

procedure Show(const s: string); overload;
begin
  Writeln('String ', s);
end;

procedure Show(a, b: Integer); overload;
begin
  Writeln('Two ', a + b);
end;

procedure Show(const p: TPoint); overload;
begin
  Writeln('Point ', p.x, ',', p.y);
end;

procedure Show(const a: array of Integer); overload;
var
  i, s: Integer;
begin
  s := 0;
  for i := 0 to High(a) do
    s := s + a[i];
  Writeln('Array ', Length(a), ' ', s);
end;

function Twice(x: Integer): Integer; overload;
begin
  Result := x * 2;
end;

function Twice(const s: string): string; overload;
begin
  Result := s + s;
end;

function Twice(x: Extended): Extended; overload;
begin
  Twice := x * 2;
end;

procedure Swap(var a, b: Integer); overload;
var
  t: Integer;
begin
  t := a; a := b; b := t;
end;

procedure Swap(var a, b: string); overload;
var
  t: string;
begin
  t := a; a := b; b := t;
end;

function Depth(n: Integer): Integer; overload; forward;

function Depth(const s: string): Integer; overload;
begin
  Result := Depth(Length(s));
end;

function Depth(n: Integer): Integer;
begin
  if n <= 0 then Result := 0 else Result := 1 + Depth(n - 1);
end;

var
  p: TPoint;
  i, j: Integer;
  s, t: string;
  b: Byte;
  c: Char;
begin
  Show(3);
  Show(2.5);
  Show('abc');
  Show(1, 2);
  p.x := 4; p.y := 5;
  Show(p);
  Show([1, 2, 3]);
  b := 7;
  Show(b);
  c := 'z';
  Show(c);
  Show(i + 0.5);
  Writeln(Twice(21), ' ', Twice('ab'), ' ', Twice(1.25):0:2);
  i := 1; j := 2;
  Swap(i, j);
  s := 'x'; t := 'y';
  Swap(s, t);
  Writeln(i, j, ' ', s, t);
  Writeln(Depth('hello'), ' ', Depth(3));
end.
