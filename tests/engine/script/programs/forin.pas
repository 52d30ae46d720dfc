program ForIn;
{ for ... in over strings, arrays and sets. }
type
  TColor = (Red, Green, Blue);
var
  c: Char;
  n, total: Integer;
  s: string;
  a: array[1..4] of Integer;
  d: array of string;
  colors: set of TColor;
  col: TColor;
  word: string;
begin
  s := 'hello';
  for c in s do
    Write(UpCase(c));
  Writeln;
  a[1] := 10;
  a[2] := 20;
  a[3] := 30;
  a[4] := 40;
  total := 0;
  for n in a do
  begin
    if n = 30 then Continue;
    total := total + n;
  end;
  Writeln(total);
  SetLength(d, 3);
  d[0] := 'x';
  d[1] := 'y';
  d[2] := 'z';
  s := '';
  for word in d do
  begin
    s := s + word;
    if word = 'y' then Break;
  end;
  Writeln(s);
  colors := [Red, Blue];
  for col in colors do
    Write(Ord(col), ' ');
  Writeln;
  for c in '' do
    Writeln('never');
end.
