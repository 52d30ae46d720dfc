program Successors;
{ Succ and Pred of a variable stay in its type, as compiled code wraps them; of a constant
  they fold in 64 bits. }
type TColor = (Red, Green, Blue);
var b: Byte; c: TColor; ch: Char; i: Integer;
begin
  b := 0; Writeln(Pred(b)); b := 255; Writeln(Succ(b));
  i := MaxInt; Writeln(Succ(i));
  ch := 'a'; Writeln(Succ(ch));
  c := Blue; Writeln(Pred(c));
  c := Succ(c);
  Writeln(Ord(c));
  Writeln(Succ(High(Integer)), ' ', Pred(0));
end.
