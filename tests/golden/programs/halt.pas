begin
  Writeln('leaving with 3');
  Halt(3);
  Writeln('not reached');
end.
