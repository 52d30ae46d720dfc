program LibraryNumbers;
{ Conversions between numbers and text, rounding, and the arithmetic routines. }
uses SysUtils, Math;
const
  Reals: array[0..10] of string = ('0.5', '1.5', '2.5', '-0.5', '-1.5', '-2.5', '2.4999', '2.5001',
    '-3.7', '3.7', '0');
var
  e: Extended;
  i, code, k: Integer;
  i64: Int64;
  s: string;

procedure TryInt(const s: string);
begin
  try
    Writeln('[', s, '] ', StrToInt(s));
  except
    on E: EConvertError do Writeln('[', s, '] ', E.ClassName);
  end;
end;

procedure TryFloat(const s: string);
begin
  try
    Writeln('[', s, '] ', FloatToStr(StrToFloat(s)));
  except
    on E: EConvertError do Writeln('[', s, '] ', E.ClassName);
  end;
end;

begin
  for k := Low(Reals) to High(Reals) do
  begin
    e := StrToFloat(Reals[k]);
    Writeln(Reals[k], ': ', Round(e), ' ', Trunc(e), ' ', Int(e):0:1, ' ', Frac(e):0:4, ' ',
      Ceil(e), ' ', Floor(e), ' ', Sign(e), ' ', Abs(e):0:2, ' ', Sqr(e):0:4);
  end;
  for i := -7 to 7 do
    if i <> 0 then Write(17 div i, ' ', 17 mod i, ' ', -17 div i, ' ', -17 mod i, '; ');
  Writeln;
  Writeln(Max(1, 2), ' ', Min(-1, 2), ' ', Max(1.5, 2):0:2, ' ', Min(3, 2.5):0:2, ' ', Max(Int64(5), 7));
  Writeln(Sqr(5), ' ', Sqrt(16):0:2, ' ', Exp(1):0:10, ' ', Ln(10):0:10, ' ', ArcTan(1) * 4:0:12, ' ',
    Sin(0.5):0:12, ' ', Cos(0.5):0:12, ' ', Tan(0.5):0:12);
  Writeln(Power(2, 10):0:2, ' ', Power(2, 0.5):0:12, ' ', IntPower(2, -2):0:4, ' ', Log10(1000):0:6, ' ',
    Log2(1024):0:6, ' ', LogN(3, 81):0:6, ' ', Power(-8, 3):0:2, ' ', Power(0, 0):0:1);
  Writeln(ArcSin(1):0:10, ' ', ArcCos(0):0:10, ' ', Sinh(1):0:10, ' ', Cosh(1):0:10, ' ', Tanh(1):0:10, ' ',
    Hypot(3, 4):0:2, ' ', ArcTan2(1, 1):0:10);
  Writeln(Odd(3), ' ', Odd(-3), ' ', Odd(0), ' ', Ord(True), ' ', Succ(False), ' ', Pred(10), ' ',
    High(Integer), ' ', Low(Integer), ' ', High(Byte), ' ', Low(ShortInt), ' ', High(Word), ' ',
    High(Cardinal), ' ', High(Int64));
  { text to integer: blanks before, a sign, decimal or hexadecimal digits within Integer }
  TryInt('12'); TryInt(' 12'); TryInt('12 '); TryInt(''); TryInt('-'); TryInt('+7'); TryInt('-0');
  TryInt('$7fffffff'); TryInt('$80000000'); TryInt('$FFFFFFFF'); TryInt('0x1F'); TryInt('x10');
  TryInt('2147483647'); TryInt('-2147483648'); TryInt('1.0'); TryInt('--1'); TryInt('- 1'); TryInt('0010');
  Writeln(StrToIntDef('12a', -1), ' ', StrToIntDef('', 7), ' ', StrToIntDef(' 5 ', 3), ' ',
    StrToIntDef('$FFFFFFFF', 0));
  TryFloat('1.5'); TryFloat(' 1.5'); TryFloat('1.5 '); TryFloat('1,5'); TryFloat('1e3'); TryFloat('1E+3');
  TryFloat('.5'); TryFloat('5.'); TryFloat('-1.5e-3'); TryFloat(''); TryFloat('abc'); TryFloat('+.5e1');
  TryFloat('1e'); TryFloat('$10'); TryFloat('1.5.'); TryFloat('12345678901234567890');
  Writeln(FloatToStr(StrToFloatDef('x', 1.25)), ' ', FloatToStr(StrToFloatDef('-2', 0)));
  { Val: the position of the first character that does not fit, Length + 1 if the text ends early }
  Val('123', i, code); Writeln(i, ' ', code);
  Val('12x3', i, code); Writeln(i, ' ', code);
  Val('', i, code); Writeln(i, ' ', code);
  Val('  7', i, code); Writeln(i, ' ', code);
  Val('7  ', i, code); Writeln(i, ' ', code);
  Val('$1F', i, code); Writeln(i, ' ', code);
  Val('-', i, code); Writeln(i, ' ', code);
  Val('-$10', i, code); Writeln(i, ' ', code);
  Val('9999999999999', i64, code); Writeln(i64, ' ', code);
  Val('1.5', e, code); Writeln(e:0:3, ' ', code);
  Val('1.5e3x', e, code); Writeln(e:0:3, ' ', code);
  Val('1e', e, code); Writeln(e:0:3, ' ', code);
  Val('.5', e, code); Writeln(e:0:3, ' ', code);
  Val('5.', e, code); Writeln(e:0:3, ' ', code);
  Val('1.2.3', e, code); Writeln(e:0:3, ' ', code);
  Val('-2.5E-1', e, code); Writeln(e:0:3, ' ', code);
  { Str and IntToStr, IntToHex }
  i64 := -1234567890123;
  Str(i64, s); Writeln('[', s, ']');
  Str(i64:20, s); Writeln('[', s, ']');
  Str(42:6, s); Writeln('[', s, ']');
  Str(StrToFloat('-12.5'):9:3, s); Writeln('[', s, ']');
  Str(StrToFloat('-12.5'):0:0, s); Writeln('[', s, ']');
  Writeln(IntToStr(0), ' ', IntToStr(-2147483647 - 1), ' ', IntToStr(High(Int64)), ' ', IntToStr(Low(Int64)));
  Writeln(IntToHex(255, 2), ' ', IntToHex(255, 0), ' ', IntToHex(-1, 4), ' ', IntToHex(i64, 4), ' ',
    IntToHex(i64, 20), ' ', IntToHex(Int64(-1), 4), ' ', IntToHex(4096, 2), ' ', IntToHex(-255, 2));
end.
