program LibraryEdges;
{ Library routines at the edges of their types. }
uses SysUtils, Math;
var s: string; i: Integer; i64: Int64; e: Extended;
begin
  s := 'abcdef'; Delete(s, 2, MaxInt); Writeln(s); s := 'abcdef'; Writeln(Copy(s, 2, MaxInt), ' ', Copy(s, MaxInt, 2), '|');
  s := 'ab'#0'cd'; Writeln(Length(s), ' ', Pos('c', s), ' ', Pos(#0, s), ' ', Length(Trim(#1#2' x '#31)));
  Writeln(IntToHex(255, 20), ' ', IntToHex(High(Int64), 1), ' ', IntToHex(Low(Int64), 1));
  e := StrToFloat('-2.5'); Writeln(Int(e):0:1, ' ', Frac(e):0:1, ' ', Round(e), ' ', Trunc(e), ' ', Ceil(e), ' ', Floor(e));
  e := StrToFloat('9.2233720368547758E18'); try Writeln(Round(e)); except on E: Exception do Writeln(E.ClassName); end;
  e := StrToFloat('-9.2233720368547758E18'); try Writeln(Round(e)); except on E: Exception do Writeln(E.ClassName); end;
  e := StrToFloat('4.5E15'); Writeln(Round(e + 0.5), ' ', Trunc(e), ' ', Round(StrToFloat('4503599627370497.5')));
  i64 := Low(Int64); Writeln(Abs(i64), ' ', -i64, ' ', i64 div -1);
  Writeln(Sign(-0.0), ' ', Sign(StrToFloat('1E-300')), ' ', Max(-0.0, 0.0):0:1);
  Writeln(StringOfChar(#65, 3), ' ', UpperCase('äbc'), ' ', LowerCase('ÄBC'));
  Writeln(Odd(Low(Int64)), ' ', Odd(High(Int64)), ' ', Succ(High(Integer) - 1), ' ', Pred(Low(Integer) + 1));
  Writeln(Random(1), ' ', RandomRange(5, 5), ' ', RandomRange(7, 6));
end.
