program LibraryFloats;
{ Real numbers as text: FloatToStr, FloatToStrF, Format, Write and Str. }
uses SysUtils;
const
  Texts: array[0..13] of string = ('0', '1', '-1', '0.1', '12345.678', '-0.5', '2.5', '100',
    '999999.5', '0.125', '1E15', '1E16', '0.00001', '1.5E-7');
var
  x: Extended;
  d: Double;
  s: Single;
  k: Integer;
  t: string;
begin
  for k := Low(Texts) to High(Texts) do
  begin
    x := StrToFloat(Texts[k]);
    d := x;
    s := x;
    Writeln(Texts[k], ': ', FloatToStr(x), ' | ', FloatToStr(d));
    Writeln('  ', Format('%.3g|%.10e|%10.4f|%.0f|%.1f|%-12.3f|%n', [x, x, x, x, x, x, x]));
    Writeln('  ', FloatToStrF(x, ffGeneral, 7, 0), '|', FloatToStrF(x, ffExponent, 7, 2), '|',
      FloatToStrF(x, ffExponent, 4, 4), '|', FloatToStrF(x, ffFixed, 18, 3), '|',
      FloatToStrF(x, ffNumber, 18, 2), '|', FloatToStrF(x, ffGeneral, 3, 0));
    Writeln('  ', x, '|', d, '|', s);
    Writeln('  ', x:12:3, '|', d:0:5, '|', s:8, '|', x:0, '|', d:25, '|', x:7:0, '|', s:10:4);
    Str(x:14, t);
    Writeln('  [', t, ']');
  end;
  { the sign of a value that rounds to zero stays in Write, not in the SysUtils texts }
  x := StrToFloat('-0.001');
  Writeln(x:0:1, '|', x:6:2, '|', FloatToStrF(x, ffFixed, 15, 1), '|', Format('%.1f', [x]));
  x := -x * 0;
  Writeln(x:0:1, '|', x, '|', FloatToStr(x), '|', Format('%f|%.3e', [x, x]));
  { a width: as many digits as fit, at least two }
  x := StrToFloat('1.5');
  Writeln(x:0, '|', x:1, '|', x:10, '|', x:12, '|', -x:11, '|', x:30);
  d := x;
  s := x;
  Writeln(d:0, '|', d:12, '|', s:0, '|', s:12);
end.
