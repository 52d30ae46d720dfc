program OutputFile;
{ Write and Writeln to Output, the standard output they write to anyway. }
var i: Integer;
begin
  Write(Output, 'a', 1);
  Writeln(Output);
  for i := 1 to 2 do Writeln(Output, 'line ', i);
end.
