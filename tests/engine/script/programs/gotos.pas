program Gotos;
{ label, goto and labelled statements. }
label 10, again, done;
var
  i, n: Integer;

function FirstOver(limit: Integer): Integer;
label found;
var
  k: Integer;
begin
  for k := 1 to 100 do
    if k * k > limit then goto found;
  k := -1;
found:
  Result := k;
end;

begin
  i := 0;
again:
  Inc(i);
  if i < 5 then goto again;
  Writeln(i);
  n := 0;
  for i := 1 to 10 do
  begin
    if i = 7 then goto done;
    n := n + i;
  end;
done:
  Writeln(n);
  goto 10;
  Writeln('skipped');
10:
  Writeln(FirstOver(50), ' ', FirstOver(20000));
end.
