begin
  Writeln('one');
  Write('two');
  Write(' three');
end.
