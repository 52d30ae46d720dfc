program Statistics;
{ Math's statistics over arrays, IfThen, more trigonometry and the calendar routines. }
uses SysUtils, Math, StrUtils, DateUtils;
var
  data: array of Double;
  fixed: array[1..5] of Extended;
  counts: array of Integer;
  i: Integer;
  y, m, d: Word;
  t: TDateTime;
begin
  SetLength(data, 6);
  data[0] := 2; data[1] := 4; data[2] := 4; data[3] := 4; data[4] := 5; data[5] := 5;
  Writeln(Sum(data):0:4, ' ', Mean(data):0:4, ' ', Variance(data):0:6, ' ', StdDev(data):0:6);
  Writeln(PopnVariance(data):0:6, ' ', PopnStdDev(data):0:6, ' ', SumOfSquares(data):0:2, ' ', Norm(data):0:6);
  Writeln(MinValue(data):0:1, ' ', MaxValue(data):0:1);
  for i := 1 to 5 do fixed[i] := i * 1.5;
  Writeln(Mean(fixed):0:4, ' ', StdDev(fixed):0:6);
  Writeln(Mean([1.0, 2.0, 4.0]):0:4);
  SetLength(counts, 4);
  counts[0] := 3; counts[1] := -7; counts[2] := 10; counts[3] := 1;
  Writeln(SumInt(counts), ' ', MinIntValue(counts), ' ', MaxIntValue(counts));
  Writeln(IfThen(True, 1, 2), ' ', IfThen(False, 1.5, 2.5):0:1, ' ', IfThen(1 > 2, 'yes', 'no'));
  Writeln(FMod(10.5, 3):0:4, ' ', FMod(-10.5, 3):0:4);
  Writeln(ArcSinh(1):0:10, ' ', ArcCosh(2):0:10, ' ', ArcTanh(0.5):0:10);
  Writeln(Sec(1):0:10, ' ', Csc(1):0:10, ' ', LnXP1(1e-10):0:20, ' ', Ldexp(1.5, 4):0:1);
  Writeln(IsLeapYear(2000), IsLeapYear(1900), IsLeapYear(2024), ' ', DaysInAMonth(2024, 2));
  t := EncodeDate(2026, 12, 12);
  Writeln(t:0:0, ' ', DayOfWeek(t), ' ', DayOfTheWeek(t));
  DecodeDate(t + 20, y, m, d);
  Writeln(y, '-', m, '-', d);
  DecodeDate(EncodeDate(1, 1, 1), y, m, d);
  Writeln(y, '-', m, '-', d, ' ', EncodeDate(1899, 12, 30):0:0, ' ', EncodeDate(2000, 3, 1):0:0);
  DecodeDate(-1, y, m, d);
  Writeln(y, '-', m, '-', d);
end.
