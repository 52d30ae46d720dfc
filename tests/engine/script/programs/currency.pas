program CurrencyMoney;
{ Currency keeps four decimals exactly: sums of cents add up, a division rounds to
  ten-thousandths (half to even), and a Currency shows with four decimals. }
uses SysUtils;
var
  c, total, price: Currency;
  i: Integer;
  e: Extended;
  parts: array[1..3] of Currency;
begin
  total := 0;
  for i := 1 to 10 do total := total + 0.1;
  Writeln(total = 1, ' ', total:0:4);
  c := 10;
  c := c / 3;
  Writeln(c:0:6);
  c := 1.23456;
  Writeln(c:0:5);
  Writeln(c);
  price := 19.99;
  c := price * 3;
  Writeln(c:0:2, ' ', c * 1.5:0:4);
  e := c;
  Writeln(e:0:6);
  c := 2.5;
  Writeln(Round(c), ' ', Trunc(c));
  Writeln(CurrToStr(1234.5678), ' ', FloatToStr(c));
  c := 0.00005;
  Writeln(c:0:4);
  c := -0.00005;
  Writeln(c:0:4);
  for i := 1 to 3 do parts[i] := 100 / 3;
  Writeln(parts[1] + parts[2] + parts[3]:0:4);
  Writeln(SizeOf(Currency));
  c := 123456789012.3456;
  Writeln(CurrToStr(c));
  c := 1000000000000;
  c := c + 0.0001;
  Writeln(CurrToStr(c), ' ', CurrToStr(-0.5), ' ', CurrToStr(0), ' ', CurrToStr(-1234.56789));
end.
