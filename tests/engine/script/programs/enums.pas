program Enums;
{ Enumerations and subranges. }
type
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  TWorkDay = Mon..Fri;
  TDigit = 0..9;
  TLetter = 'a'..'z';
var
  d: TDay;
  w: TWorkDay;
  n: TDigit;
  l: TLetter;
  count: Integer;
begin
  d := Wed;
  Writeln(Ord(d), ' ', Ord(Succ(d)), ' ', Ord(Pred(d)), ' ', Ord(High(TDay)), ' ', Ord(Low(TDay)));
  count := 0;
  for d := Mon to Sun do
    if d in [Sat, Sun] then
      Inc(count);
  Writeln('weekend days ', count);
  for w := Low(TWorkDay) to High(TWorkDay) do
    Write(Ord(w));
  Writeln;
  d := Fri;
  case d of
    Mon..Thu: Writeln('working');
    Fri: Writeln('almost');
  else
    Writeln('weekend');
  end;
  Writeln(d > Wed, ' ', d = Fri, ' ', Mon < Sun);
  n := 7;
  Writeln(n + 1, ' ', High(TDigit), ' ', Low(TDigit));
  l := 'q';
  Writeln(l, ' ', Ord(High(TLetter)) - Ord(Low(TLetter)) + 1);
  d := TDay(2);
  Writeln(Ord(d));
  Inc(d);
  Writeln(Ord(d));
  Writeln(Ord(Sun) - Ord(Mon));
  Writeln(d, ' ', Succ(Mon), ' ', High(TWorkDay), '|', Sat:5, '|');
end.
