program tak;
{ A recursive function of three parameters: Takeuchi's function. }
function Tak(x, y, z: Integer): Integer;
begin
  if y < x then
    Result := Tak(Tak(x - 1, y, z), Tak(y - 1, z, x), Tak(z - 1, x, y))
  else
    Result := z;
end;

begin
  Writeln(Tak(24, 16, 8));
end.
