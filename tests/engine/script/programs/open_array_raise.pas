program OpenArrayRaise;
{ A static array given for an open array var parameter keeps what the routine wrote before it raised. }
uses SysUtils;
var g: array[1..3] of Integer;
procedure Fill(var a: array of Integer);
var k: Integer;
begin
  for k := 0 to High(a) do
  begin
    if k = 2 then raise Exception.Create('stop');
    a[k] := (k + 1) * 10;
  end;
end;
begin
  try
    Fill(g);
  except
    on E: Exception do Writeln('caught ', E.Message);
  end;
  Writeln(g[1], ' ', g[2], ' ', g[3]);
end.
