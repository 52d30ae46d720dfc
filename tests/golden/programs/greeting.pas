program Greeting;
var i: Integer;
begin
  for i := 1 to 3 do Writeln('Hello ', i);
end.
