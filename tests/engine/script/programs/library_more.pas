program LibraryMore;
{ More of SysUtils, StrUtils and Math: replacing, pieces of strings, Try conversions, ranges
  and rounding. }
uses SysUtils, StrUtils, Math;
var i, n: Integer; q: Int64; x: Double; e: Extended; w1, w2: Integer; wq, wr: Word;
begin
  Writeln(StringReplace('Hello hello', 'hello', 'X', [rfReplaceAll, rfIgnoreCase]));
  Writeln(StringReplace('aaa', 'a', 'b', []), ' ', StringReplace('aaa', 'a', 'b', [rfReplaceAll]));
  Writeln(LeftStr('abcdef', 3), RightStr('abcdef', 2), MidStr('abcdef', 2, 3), DupeString('ab', 3));
  Writeln(StartsStr('ab', 'abc'), EndsText('C', 'abc'), ContainsText('HeLLo', 'll'));
  Writeln(StrToInt64('9000000000'), ' ', StrToInt64Def('x', -7));
  Writeln(TryStrToInt('123', n), ' ', n, ' ', TryStrToInt('12x', n), ' ', n);
  Writeln(TryStrToFloat('0.1', x), ' ', x:0:20, ' ', TryStrToFloat('abc', x));
  Writeln(TryStrToFloat('1e400', x), ' ', TryStrToFloat('1e400', e), ' ', e);
  Writeln(TryStrToInt64('-9223372036854775808', q), ' ', q);
  Writeln(InRange(5, 1, 10), InRange(2.5, 3, 4), ' ', EnsureRange(15, 1, 10), ' ', EnsureRange(0.5, 1.0, 2.0):0:2);
  i := EnsureRange(-3, 0, 100); Writeln(i);
  Writeln(CompareValue(1, 2), CompareValue(2.0, 2), SameValue(0.1 + 0.2, 0.3), IsZero(1e-20));
  Writeln(RoundTo(1234.5678, -2):0:4, ' ', SimpleRoundTo(2.675):0:4, ' ', RoundTo(1250, 2):0:0);
  Writeln(DegToRad(180):0:6, ' ', RadToDeg(Pi):0:3, ' ', Cot(1):0:6);
  DivMod(17, 5, w1, w2); Writeln(w1, ' ', w2);
  DivMod(-17, 5, w1, w2); Writeln(w1, ' ', w2);
  DivMod(1000, 7, wq, wr); Writeln(wq, ' ', wr);
  Writeln(Hi($1234), ' ', Lo($1234), ' ', PosEx('o', 'Hello', 0), ' ', PosEx('l', 'Hello'), ' ', PosEx('l', 'Hello', 4));
  Writeln(MaxSmallInt); x := MinDouble; Writeln(x > 0);
  q := -1; Writeln(Format('%x %u', [q, q]));
end.
