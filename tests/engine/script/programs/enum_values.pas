program EnumValues;
{ Enumerations whose names are given values: Ord, Low, High, Succ, sets and case. }
type
  TMonth = (Jan = 1, Feb, Mar, Apr);
  TLevel = (Low1 = 10, Mid = 20, High1 = 30);
var
  m: TMonth;
  l: TLevel;
  months: set of TMonth;
begin
  Writeln(Ord(Jan), ' ', Ord(Apr), ' ', Ord(Low(TMonth)), ' ', Ord(High(TMonth)));
  for m := Jan to Apr do Write(m, ' ');
  Writeln;
  m := Succ(Feb);
  Writeln(m, ' ', Ord(m));
  months := [Jan, Mar];
  Writeln(Feb in months, ' ', Mar in months);
  l := Mid;
  case l of
    Low1: Writeln('low');
    Mid: Writeln('mid ', Ord(l));
    High1: Writeln('high');
  end;
  Writeln(Ord(High(TLevel)), ' ', l);
end.
