program ReadNumbers;
{ Read takes numbers one at a time across lines; Readln skips the rest of its line;
  SeekEof skips white space before it looks for the end. }
var
  x, sum: Extended;
  n, a, b, c: Integer;
  s: string;
  ch: Char;
begin
  Read(a); Read(b); Readln(c);
  Writeln(a + b + c);
  Readln(a);
  Writeln(a);
  Read(ch, ch);
  Readln(s);
  Writeln(ch, '|', s, '|');
  Read(s);
  Writeln('[', s, ']');
  Readln;
  sum := 0;
  n := 0;
  while not SeekEof do
  begin
    Read(x);
    sum := sum + x;
    Inc(n);
  end;
  Writeln(n, ' numbers, sum = ', sum:0:2);
end.
