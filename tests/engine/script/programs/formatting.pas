program Formatting;
{ Format, FloatToStrF, IntToHex and FormatFloat. }
uses SysUtils;
var
  x: Extended;
  n: Integer;
begin
  x := 3.14159;
  n := 42;
  Writeln(Format('%d|%5d|%-5d|%.4d|%x|%.4x', [n, n, n, n, 255, 255]));
  Writeln(Format('%s|%6s|%-6s|%.2s', ['abc', 'abc', 'abc', 'abc']));
  Writeln(Format('%f|%.3f|%8.2f|%.0f', [x, x, x, x]));
  Writeln(Format('%n|%.1n|%.0n', [1234567.891, 1234567.891, 999.5]));
  Writeln(Format('%g|%g|%g|%g', [0.5, 1E20, 123.456, 0.0001]));
  Writeln(Format('%.3e|%.6e', [1234.5, -0.000123456]));
  Writeln(Format('%d%%|%s=%d', [50, 'n', n]));
  Writeln(Format('%1:s %0:s', ['world', 'hello']));
  Writeln(FloatToStrF(1234.5678, ffFixed, 15, 2), '|', FloatToStrF(1234.5678, ffNumber, 15, 2), '|',
    FloatToStrF(1234.5678, ffExponent, 5, 2), '|', FloatToStrF(1234.5678, ffGeneral, 5, 2));
  Writeln(FloatToStrF(-0.000012345, ffGeneral, 15, 0), '|', FloatToStrF(0.5, ffFixed, 15, 0), '|',
    FloatToStrF(2.5, ffFixed, 15, 0));
  Writeln(IntToHex(255, 2), ' ', IntToHex(255, 6), ' ', IntToHex(0, 1), ' ', IntToHex(-1, 8));
  Writeln(FormatFloat('0.00', 3.14159), '|', FormatFloat('#,##0.0', 1234567.891), '|',
    FormatFloat('0.###', 2.5), '|', FormatFloat('000', 7), '|', FormatFloat('0.00', -0.004));
  Writeln(FormatFloat('0.###E+00', 12345.678), '|', FormatFloat('#.##', 0.5));
  { a width without decimals gives the digits of the exponent form }
  x := 1.5;
  Writeln(x:10, '|', x:1, '|', x:12, '|', -x:11, '|', 9.96:10);
  Writeln(StrToFloat('-2.25'):30);
end.
