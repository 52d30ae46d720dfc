program LibraryFormats;
{ Format and FormatFloat: widths, precisions, indexes, sections, text in patterns. }
uses SysUtils;
var
  n: Integer;
  x: Extended;

procedure Pattern(const p: string; const v: string);
begin
  Writeln('[', p, '] ', v, ' [', FormatFloat(p, StrToFloat(v)), ']');
end;

begin
  n := 42;
  x := StrToFloat('3.14159');
  Writeln(Format('[%5s][%-5s][%5d][%-5d][%.3d][%x][%X][%8.3f][%-8.2f][%d%%]', ['ab', 'ab', n, n, 7, 255, 48879, x, 2.5, 5]));
  Writeln(Format('[%*d][%-*d][%.*f][%*.*f]', [5, 42, 5, 42, 2, x, 8, 1, 2.25]));
  Writeln(Format('[%2:s %1:s %0:s][%s %s]', ['a', 'b', 'c', 'd', 'e']));
  Writeln(Format('[%1:s %s %0:s %s]', ['a', 'b', 'c']));
  Writeln(Format('[%u][%d][%x][%8x][%.8x][%s][%5.1s][%10.4s][%-4s]', [-1, -2147483647 - 1, -1, 255, 255, 'x', 'xyz', 'abcdefg', 'ab']));
  Writeln(Format('[%.2e][%.3g][%n][%.0n][%.1n]', [1234.5, 1234.5, 1234567.125, 1234567.5, -9876543.21]));
  Writeln(Format('[%3d|%-3d|%.0d|%d|%.3d]', [5, 5, 0, -0, -7]));
  Writeln(Format('%s%5.2f%%|%.2f|%.2f|%.1f|%.0f %.0f %.0f', ['c', 99.555, 0.125, 0.135, 0.25, 0.5, 1.5, 2.5]));
  Writeln(Format('%d %s %d', [High(Int64), 'mixed', Low(Int64)]));
  Pattern('$0.00', '5'); Pattern('$0.00', '-5'); Pattern('0.00;(0.00)', '-5'); Pattern('0.00;(0.00)', '5');
  Pattern('0.00;(0.00);zero', '0'); Pattern('#,##0.00 "EUR"', '1234.5'); Pattern('00-00', '1234');
  Pattern('0''x''0', '12'); Pattern('#', '0'); Pattern('0', '0.5'); Pattern('0', '1.5'); Pattern('0', '2.5');
  Pattern('0', '-0.5'); Pattern('#.##', '0'); Pattern('.00', '12.5'); Pattern('#,###', '1234567');
  Pattern('#,##0', '999'); Pattern('#,##0', '-1234'); Pattern('000.000', '-1.5'); Pattern('0.0E+0', '0');
  Pattern('0.0E-0', '12345'); Pattern('0.0E-00', '0.00012'); Pattern('00.00E+000', '12345.678');
  Pattern('#.#E+0', '0.5'); Pattern('0.00e+00', '1.5'); Pattern('E0', '5'); Pattern('0E', '5');
  Pattern('0.###', '1.0005'); Pattern('0.###', '1.0004'); Pattern('0.0', '0.05'); Pattern('0.0', '0.25');
  Pattern('0.00', '-0.004'); Pattern('0', '1E17'); Pattern('0.0', '99999999999999999');
  Pattern('0', '123456789012345678'); Pattern('#,##0.00', '1E100'); Pattern('"a;b"0', '3');
  Pattern('0;', '-3'); Pattern('x', '3'); Pattern('0.00%', '0.5'); Pattern('##0.0#', '3.14159'); Pattern(',0', '1234567');
  Pattern('', '2.5'); Pattern('0.00', '1E16');
end.
