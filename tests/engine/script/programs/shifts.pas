program Shifts;
{ Shifts of variables of 32 bits or fewer work on 32 bits (as a Cardinal when unsigned);
  Int64 on 64; constants fold in 64. }
var x: Integer; c: Cardinal; b: Byte; w: Word; q: Int64; n: Integer; sm: SmallInt; si: ShortInt;

function ToBin(x: Integer): string;
begin
  Result := '';
  repeat
    Result := Chr(Ord('0') + (x and 1)) + Result;
    x := x shr 1;
  until x = 0;
end;

begin
  x := -1; Writeln(x shr 28);
  x := 1;  Writeln(x shl 31, ' ', x shl 32, ' ', x shl 33);
  c := $80000000; Writeln(c shl 1, ' ', c shr 31, ' ', c shl 0);
  b := 255; Writeln(b shl 4, ' ', b shr 1);
  q := 1; n := 64; Writeln(q shl 63, ' ', q shl n, ' ', q shl 40);
  q := -1; Writeln(q shr 60);
  Writeln(ToBin(-10), ' ', ToBin(5));
  Writeln(1 shl 31, ' ', 1 shl 33, ' ', Int64(1) shl 33);
  c := 1; c := c shl 31; Writeln(c);
  x := -16; x := x shr 2; Writeln(x);
  x := 5; x := x shl 2; Writeln(x);
  b := 255; Writeln(b shl 24, ' ', b shl 25, ' ', b shl 33);
  w := 65535; Writeln(w shl 16, ' ', w shl 17);
  sm := -1; Writeln(sm shr 4, ' ', sm shl 20);
  si := -2; Writeln(si shr 1);
end.
