program Strings;
{ String operations, characters and conversions. }
uses SysUtils;
var
  s, t: string;
  c: Char;
  i, n: Integer;
begin
  s := 'Hello';
  t := s;
  t[1] := 'J';
  Writeln(s, ' ', t, ' ', Length(s), ' ', s[2], ' ', s + ', ' + t);
  c := s[5];
  s := s + c + '!';
  Writeln(s);
  Writeln(Copy('abcdef', 2, 3), '|', Copy('abcdef', 4, 100), '|', Copy('abc', 5, 1), '|', Copy('abcdef', 3));
  Writeln(Pos('cd', 'abcdcd'), ' ', Pos('x', 'abc'), ' ', Pos('', 'abc'));
  s := 'abcdef';
  Delete(s, 2, 2);
  Writeln(s);
  Insert('XY', s, 3);
  Writeln(s);
  Insert('<', s, 1);
  Insert('>', s, 100);
  Writeln(s);
  Writeln(UpperCase('mixed Case 1'), ' ', LowerCase('MIXED Case 2'));
  Writeln('[', Trim('  pad  '), '][', TrimLeft('  l'), '][', TrimRight('r  '), ']');
  Writeln(IntToStr(-123), ' ', StrToInt('456') + 1, ' ', StrToIntDef('x9', -1), ' ', StrToIntDef(' 12', 0));
  Writeln('abc' < 'abd', ' ', 'abc' = 'abc', ' ', 'b' > 'abc', ' ', 'Z' < 'a', ' ', '' < 'a');
  s := '';
  for c := 'a' to 'j' do
    s := s + c;
  Writeln(s, ' ', Length(s));
  s := StringOfChar('-', 5) + '+' + StringOfChar('=', 0);
  Writeln(s);
  n := 0;
  s := 'the quick brown fox jumps over the lazy dog';
  for i := 1 to Length(s) do
    if s[i] = 'o' then Inc(n);
  Writeln('o count ', n);
  t := '';
  for i := Length(s) downto 1 do
    t := t + s[i];
  Writeln(t);
  c := 'a';
  s := c;
  s := s + 'b';
  Writeln(s, ' ', UpCase(c), ' ', Ord(UpCase('z')));
  s := 'one';
  t := s;
  s := s + ' two';
  Writeln(t, ' / ', s);
  Writeln(QuotedStr('it''s'), ' ', IntToHex(255, 4), ' ', IntToHex(48879, 1));
  Writeln(CompareStr('a', 'b') < 0, ' ', SameText('ABC', 'abc'));
  s := 'x';
  for i := 1 to 3 do s := s + s;
  Writeln(s, ' ', Length(s));
  s := 'a,b,,c';
  n := 0;
  while Pos(',', s) > 0 do
  begin
    Write('[', Copy(s, 1, Pos(',', s) - 1), ']');
    Delete(s, 1, Pos(',', s));
    Inc(n);
  end;
  Writeln('[', s, '] ', n);
  SetLength(s, 3);
  Writeln(Length(s));
  s := Concat('con', 'cat', 'enate');
  Writeln(s);
  Val('123', i, n);
  Write(i, ' ', n, ' ');
  Val('12x4', i, n);
  Write(i, ' ', n, ' ');
  Val('', i, n);
  Writeln(i, ' ', n);
  Str(42, s);
  Writeln(s);
  Str(42:5, s);
  Write('[', s, ']');
  Str(3.14159:8:3, s);
  Writeln('[', s, ']');
end.
