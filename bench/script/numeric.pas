program numeric;
{ A numeric loop in Extended: accumulate a slowly converging series. }
var
  i: Integer;
  x, s: Extended;
begin
  s := 0;
  x := 0;
  for i := 1 to 5000000 do
  begin
    x := x + 0.5;
    s := s + x * 0.3 - i / 8;
  end;
  Writeln(Round(s));
end.
