program newton;
{ Newton steps calling Sqrt, Exp and Ln: solve x * Exp(x) = c for 200,000 values of c. }
var
  i, step: Integer;
  c, x, e, total: Double;
begin
  total := 0;
  for i := 1 to 200000 do
  begin
    c := i / 1000;
    x := Ln(1 + c) + Sqrt(c) * 0;
    for step := 1 to 8 do
    begin
      e := Exp(x);
      x := x - (x * e - c) / (e * (x + 1));
    end;
    total := total + x + Sqrt(x);
  end;
  Writeln(Round(total * 1000));
end.
