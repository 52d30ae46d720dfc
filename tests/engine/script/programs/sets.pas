program Sets;
{ Set types: constructors, operators, membership, Include and Exclude. }
type
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  TDays = set of TDay;
  TChars = set of Char;
const
  Punctuation: TChars = ['.', ',', '!', '?'];
  Letters = ['a'..'z', 'A'..'Z'];
  Midweek = [Tue..Thu];
  Primes = [2, 3, 5, 7];
var
  work, weekend, all, none: TDays;
  vowels, seen: TChars;
  digits: set of 0..9;
  d: TDay;
  c: Char;
  i, n: Integer;
  s: string;

procedure Show(const days: TDays);
var
  x: TDay;
begin
  for x := Mon to Sun do
    if x in days then Write(Ord(x));
  Writeln;
end;

procedure AddDay(var days: TDays; x: TDay);
begin
  Include(days, x);
end;

begin
  work := [Mon..Fri];
  weekend := [Sat, Sun];
  all := work + weekend;
  none := [];
  Show(work);
  Show(weekend);
  Show(all - [Wed]);
  Show(all * [Tue, Sat, Sun]);
  Writeln(Wed in work, ' ', Wed in weekend, ' ', all = work + weekend, ' ', none = [], ' ', work <> all);
  Writeln([Mon, Tue] <= work, ' ', work >= [Sat], ' ', none <= work);
  Include(none, Thu);
  AddDay(none, Sun);
  Exclude(all, Mon);
  Show(none);
  Show(all);
  vowels := ['a', 'e', 'i', 'o', 'u'];
  seen := [];
  s := 'the quick brown fox';
  n := 0;
  for i := 1 to Length(s) do
  begin
    c := s[i];
    if c in vowels then Inc(n);
    if not (c in seen) then Include(seen, c);
  end;
  n := n * 100;
  for c := 'a' to 'z' do
    if c in seen then Inc(n);
  Writeln(n);
  digits := [1, 3, 5, 7, 9];
  n := 0;
  for i := 0 to 9 do
    if i in digits then n := n + i;
  Writeln(n, ' ', 4 in digits, ' ', 5 in digits);
  d := Sat;
  Writeln(d in weekend, ' ', d in [Mon, Sat], ' ', '!' in Punctuation, ' ', 'a' in Punctuation);
  Writeln('q' in Letters, ' ', '5' in Letters, ' ', Wed in Midweek, ' ', Fri in Midweek, ' ',
    7 in Primes, ' ', 9 in Primes);
end.
