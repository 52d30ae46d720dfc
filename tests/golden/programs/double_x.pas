begin
  X := X * 2;
  Writeln(FormatMainDisplay(X));
  Writeln(Y:4:1);
end.
