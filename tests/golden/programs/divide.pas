var a, b: Integer;
begin
  a := 10;
  b := 0;
  Writeln('before');
  Writeln(a div b);
end.
