program Routines;
{ Procedures and functions: value, var and const parameters, recursion, forward
  declarations, Result and the function name, Exit. }
var
  g: Integer;
  x, y: Integer;
  s: string;

function Fact(n: Integer): Int64;
begin
  if n <= 1 then
    Fact := 1
  else
    Fact := n * Fact(n - 1);
end;

function Gcd(a, b: Integer): Integer;
begin
  while b <> 0 do
  begin
    Result := b;
    b := a mod b;
    a := Result;
  end;
  Result := a;
end;

procedure Swap(var a, b: Integer);
var
  t: Integer;
begin
  t := a;
  a := b;
  b := t;
end;

procedure Append(var s: string; const tail: string);
begin
  s := s + tail;
end;

procedure Bump;
begin
  g := g + 1;
end;

function IsEven(n: Integer): Boolean; forward;

function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then Result := False else Result := IsEven(n - 1);
end;

function IsEven(n: Integer): Boolean;
begin
  if n = 0 then Result := True else Result := IsOdd(n - 1);
end;

function FirstNegative(a, b, c: Integer): Integer;
begin
  Result := 0;
  if a < 0 then Exit(a);
  if b < 0 then begin Result := b; Exit; end;
  if c < 0 then Result := c;
end;

procedure Countdown(n: Integer);
begin
  if n = 0 then
  begin
    Writeln('liftoff');
    Exit;
  end;
  Write(n, ' ');
  Countdown(n - 1);
end;

function Ackermann(m, n: Integer): Integer;
begin
  if m = 0 then Result := n + 1
  else if n = 0 then Result := Ackermann(m - 1, 1)
  else Result := Ackermann(m - 1, Ackermann(m, n - 1));
end;

procedure Outer(n: Integer);
  function Twice(k: Integer): Integer;
  begin
    Result := 2 * k;
  end;
begin
  Writeln('outer ', Twice(n));
end;

function Greet(const name: string; times: Integer = 2; const sep: string = '!'): string;
var
  i: Integer;
begin
  Result := name;
  for i := 1 to times do
    Result := Result + sep;
end;

function NoValue(k: Integer): Integer;
begin
  Result := k * 10;
  k := 0;
end;

begin
  Writeln(Fact(10), ' ', Fact(20));
  Writeln(Gcd(1071, 462), ' ', Gcd(17, 5));
  x := 1;
  y := 2;
  Swap(x, y);
  Writeln(x, ' ', y);
  s := 'ab';
  Append(s, 'cd');
  Append(s, s);
  Writeln(s);
  g := 0;
  Bump;
  Bump();
  Writeln(g);
  Writeln(IsEven(10), ' ', IsOdd(7), ' ', IsEven(7));
  Writeln(FirstNegative(1, -2, -3), ' ', FirstNegative(-5, 0, 0), ' ', FirstNegative(1, 2, 3));
  Countdown(5);
  Writeln(Ackermann(2, 3));
  Outer(21);
  x := 4;
  Writeln(NoValue(x), ' ', x);
  Writeln(Greet('a'), ' ', Greet('b', 3), ' ', Greet('c', 1, '?'), ' ', Greet('d', 0));
end.
