program LibraryStrings;
{ String routines at their edges: Copy, Pos, Delete, Insert, Trim, case, comparison. }
uses SysUtils, StrUtils;
var
  s, t: string;
  c: Char;
begin
  s := 'Hello, World';
  Writeln(Copy(s, 0, 3), '|', Copy(s, -5, 3), '|', Copy(s, 8, 100), '|', Copy(s, 13, 1), '|',
    Copy(s, 12, 1), '|', Copy(s, 3, -1), '|', Copy(s, 5), '|', Copy('', 1, 1), '|');
  Writeln(Pos('o', s), ' ', Pos('', s), ' ', Pos('xyz', s), ' ', Pos('World', s), ' ', Pos(s, 'o'),
    ' ', PosEx('o', s), ' ', PosEx('o', s, 6), ' ', PosEx('o', s, 100));
  t := s; Delete(t, 1, 0); Writeln(t);
  Delete(t, 0, 3); Writeln(t);
  Delete(t, 6, 100); Writeln(t);
  Delete(t, 2, 2); Writeln(t);
  Delete(t, 10, 1); Writeln(t);
  t := 'abc'; Insert('XY', t, 0); Writeln(t);
  Insert('Z', t, 100); Writeln(t);
  Insert('-', t, 3); Writeln(t);
  Insert('', t, 2); Writeln(t);
  Writeln('[', Trim('  a b  '), '][', TrimLeft(#9' x '), '][', TrimRight(' x '#13#10), '][',
    Trim(#0'a'#0), '][', Trim('   '), ']');
  Writeln(UpperCase('abc-xyz 1'), ' ', LowerCase('ABC-XYZ 1'), ' ', UpCase('q'), UpCase('1'), UpCase('Q'));
  Writeln(StringOfChar('*', 5), '|', StringOfChar('x', 0), '|', StringOfChar('y', -3), '|');
  Writeln(QuotedStr('it''s'), ' ', QuotedStr(''), ' ', ReverseString('abc'), ' ', LastDelimiter('.', 'a.b.c'),
    ' ', LastDelimiter('/\', 'c:\x/y'), ' ', LastDelimiter('.', 'abc'));
  { comparison: the difference of the first differing characters }
  Writeln(CompareStr('a', 'B'), ' ', CompareStr('abc', 'ab'), ' ',
    CompareStr('x', 'x'), ' ', CompareText('a', 'B'), ' ', CompareText('_', 'a'), ' ', CompareText('ABC', 'abd'),
    ' ', SameText('AbC', 'aBc'), ' ', SameText('a', 'ab'));
  Writeln('abc' < 'abd', ' ', 'abc' < 'ab', ' ', 'B' < 'a', ' ', '' < 'a', ' ', 'abc' = 'abc', ' ',
    'a' + 'b' = 'ab', ' ', #65 = 'A', ' ', 'abc' <> 'ABC');
  { characters }
  c := 'a';
  Writeln(Ord(c), ' ', Chr(66), ' ', Succ(c), ' ', Pred(c), ' ', Chr(Ord(c) + 2), ' ', c + 'b', ' ',
    High(Char) = #255, ' ', Ord(Low(Char)), ' ', Chr(Ord(c) xor 32));
  Inc(c); Write(c); Inc(c, 3); Write(c); Dec(c, 2); Writeln(c, ' ', Ord(c) - Ord('a'));
  for c := 'a' to 'e' do Write(c);
  Writeln;
  s := 'hello';
  s[1] := UpCase(s[1]);
  Writeln(s, ' ', s[Length(s)], ' ', Ord(s[2]), ' ', Length(''), ' ', Length(s));
  Writeln(BoolToStr(True), ' ', BoolToStr(False), ' ', BoolToStr(True, True), ' ', BoolToStr(False, True));
  Writeln(StrToBool('true'), ' ', StrToBool('FALSE'), ' ', StrToBool('1'), ' ', StrToBool('0'), ' ',
    StrToBool('2'), ' ', StrToBool('0.0'), ' ', StrToBool(' 0 '), ' ', StrToBool('-1.5'));
end.
