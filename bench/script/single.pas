program singleloop;
{ A loop over Single variables: Newton's square root, ten steps for each of a million values. }
var
  i, step, total: Integer;
  c, x: Single;
begin
  total := 0;
  for i := 1 to 1000000 do
  begin
    c := i mod 1000 + 1;
    x := c;
    for step := 1 to 10 do
      x := 0.5 * (x + c / x);
    total := total + Round(x * 100);
  end;
  Writeln(total);
end.
