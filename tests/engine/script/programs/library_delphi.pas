{ not-fpc: Delphi's SysUtils and Math texts: %g and %e default to 15 digits, ffFixed beyond
  the precision turns general, Single widens to Extended for FloatToStr, StrToInt stays
  within Integer, comparisons return length differences, Ln(0) divides by zero, and the
  EConvertError messages are Delphi's words. }
program LibraryDelphi;
uses SysUtils, Math;
var
  x: Extended;
  s: Single;
  c: Cardinal;

procedure Fails(const what: string; code: Integer);
begin
  try
    case code of
      0: Writeln(StrToInt(what));
      1: Writeln(FloatToStr(StrToFloat(what)));
      2: Writeln(Format(what, [1]));
      3: Writeln(Ln(StrToFloat(what)):0:3);
      4: Writeln(Sqrt(StrToFloat(what)):0:3);
      5: Writeln(Exp(StrToFloat(what)):0:3);
      6: Writeln(Log10(StrToFloat(what)):0:3);
    end;
  except
    on E: Exception do Writeln(E.ClassName, ': ', E.Message);
  end;
end;

begin
  x := StrToFloat('1') / 3;
  Writeln(Format('%g|%e|%g|%e', [x, x, StrToFloat('1E15'), StrToFloat('-0.5')]));
  Writeln(FloatToStrF(x, ffGeneral, 18, 0), '|', FloatToStrF(StrToFloat('1E15'), ffFixed, 7, 3), '|',
    FloatToStrF(StrToFloat('123456789'), ffNumber, 5, 2), '|', FloatToStrF(x, ffExponent, 18, 0));
  s := StrToFloat('0.1');
  Writeln(FloatToStr(s), ' ', FloatToStr(StrToFloat('123456789012345678')));
  Writeln(StrToIntDef('2147483648', 9), ' ', StrToIntDef('-2147483649', 9), ' ', StrToIntDef('$100000000', 9),
    ' ', StrToIntDef('&17', 9), ' ', StrToIntDef('%101', 9));
  Writeln(CompareStr('ab', 'abcd'), ' ', CompareText('abcd', 'AB'), ' ', CompareStr('', 'xyz'));
  Writeln(FormatFloat('0.00;;zero', -2), ' ', FormatFloat('00.0##', StrToFloat('0.00001')), ' ',
    FormatFloat('#,##0.###', StrToFloat('0.00001')));
  c := 4000000000;
  Writeln(Format('%d %u %x', [c, c, c]));
  Fails('2147483648', 0); Fails('12 ', 0); Fails('', 0);
  Fails('1,5', 1); Fails('1e5000', 1); Fails('inf', 1);
  Fails('%d %d', 2); Fails('%s', 2); Fails('%', 2); Fails('%.2f', 2);
  Fails('0', 3); Fails('-1', 3); Fails('-1', 4); Fails('100000', 5); Fails('0', 6);
end.
