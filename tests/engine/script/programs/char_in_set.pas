program CharSets;
{ CharInSet with a set variable and with a set written in place. }
uses SysUtils;
type TChars = set of Char;
var c: Char; digits: TChars; n: Integer; s: string;
begin
  digits := ['0'..'9'];
  s := 'a1b22c333';
  n := 0;
  for c in s do
    if CharInSet(c, digits) then Inc(n);
  Writeln(n, ' ', CharInSet('x', ['a'..'z']), ' ', CharInSet('X', ['a'..'z', '_']));
end.
