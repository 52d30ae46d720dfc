program Nested;
{ Nested routines that use the variables and parameters of the routines around them. }
var
  total: Integer;

procedure Outer(n: Integer; var log: string);
var
  count: Integer;
  name: string;

  procedure Note(const s: string);
  begin
    log := log + s + ';';
    Inc(count);
  end;

  function Depth(k: Integer): Integer;

    function Inner: Integer;
    begin
      Note('inner' + Chr(Ord('0') + k));
      Result := k * n + count;
    end;

  begin
    if k = 0 then
      Result := 0
    else
      Result := Inner + Depth(k - 1);
  end;

begin
  count := 0;
  name := 'outer';
  Note(name);
  total := Depth(3);
  Note('count');
  Writeln(count, ' ', total);
end;

function Sum(const a: array of Integer): Integer;
var
  acc: Integer;

  procedure Add(x: Integer);
  begin
    acc := acc + x;
  end;

var
  i: Integer;
begin
  acc := 0;
  for i := 0 to High(a) do
    Add(a[i]);
  Result := acc;
end;

var
  s: string;
  d: array of Integer;
  fixed: array[5..7] of Integer;
begin
  fixed[5] := 100;
  fixed[6] := 20;
  fixed[7] := 3;
  Writeln(Sum(fixed));
  Writeln(Sum([1, 2, 3 * 3]), ' ', Sum([]));
  s := '';
  Outer(10, s);
  Writeln(s);
  SetLength(d, 4);
  d[0] := 1;
  d[1] := 2;
  d[2] := 3;
  d[3] := 4;
  Writeln(Sum(d));
end.
