program Basics;
{ Declarations, integer arithmetic with Pascal precedence, and Writeln fields. }
const
  Answer = 42;
  Greeting = 'Hello';
  Half = Answer div 2;
var
  a, b, c: Integer;
  big: Int64;
  flag: Boolean;
  ch: Char;
  name: string;
begin
  a := 7;
  b := -3;
  c := a + b * 2 - (a - b) div 3;
  Writeln(Greeting, ', world ', Answer, ' ', Half);
  Writeln(a + b, ' ', a - b, ' ', a * b, ' ', a div b, ' ', a mod b);
  Writeln(-7 div 2, ' ', -7 mod 2, ' ', 7 div -2, ' ', 7 mod -2);
  Writeln(c, ' ', 2 + 3 * 4, ' ', (2 + 3) * 4, ' ', 10 - 4 - 3, ' ', 100 div 10 div 5);
  Writeln(-a, ' ', +a, ' ', -(-a), ' ', 2 * -3);
  big := 3000000000;
  big := big * 3;
  Writeln(big, ' ', big div 7, ' ', big mod 1000);
  flag := (a > b) and not (b > 0);
  Writeln(flag, ' ', not flag, ' ', a = 7, ' ', a <> 7, ' ', (a >= 7) or (b >= 0));
  ch := 'Q';
  name := 'Pascal';
  Writeln(ch, ' ', name, ' ', Ord(ch), ' ', Chr(65), ' ', Chr(Ord('a') + 2));
  Writeln('[', a:5, ']', '[', name:8, ']', '[', ch:3, ']', '[', flag:6, ']', '[', a:1, ']');
  Writeln('it''s', ' ', #65#66, ' ', 'x'#33);
  Writeln(Answer * 2, ' ', Half + 1, ' ', Length(Greeting));
  a := $FF;
  Writeln(a, ' ', $10 + 1);
  Write('no newline');
  Write(' then ', 1, ' ', 2);
  Writeln;
  Writeln;
  Writeln('end');
end.
