begin
  X := 5;
  X := ArcCos(2);
end.
