program series;
{ Leibniz and Basel sums in Double, the Integer counter converted to real in each step. }
var
  i: Integer;
  k, leibniz, basel: Double;
begin
  leibniz := 0;
  basel := 0;
  for i := 0 to 9999999 do
  begin
    k := i;
    if i mod 2 = 0 then
      leibniz := leibniz + 1 / (2 * k + 1)
    else
      leibniz := leibniz - 1 / (2 * k + 1);
    basel := basel + 1 / ((k + 1) * (k + 1));
  end;
  Writeln(Round(4 * leibniz * 1e9), ' ', Round(basel * 1e9));
end.
