program Input;
{ Readln from standard input, and Eof. }
var
  name: string;
  a, b: Integer;
  x: Double;
  line: string;
  total, lines: Integer;
begin
  Readln(name);
  Readln(a, b);
  Readln(x);
  Writeln('Hello, ', name, '! ', a + b, ' ', x * 2:0:3);
  total := 0;
  Readln(line);
  while line <> 'end' do
  begin
    total := total + Length(line);
    Readln(line);
  end;
  Writeln('total ', total);
  lines := 0;
  while not Eof do
  begin
    Readln(line);
    Inc(lines);
  end;
  Writeln('lines after end: ', lines, ' last: ', line);
end.
