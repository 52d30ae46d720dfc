program VarOpenArrays;
{ Static arrays given for open array var parameters, whatever their first index. }
procedure Fill(var a: array of Integer; start: Integer);
var
  i: Integer;
begin
  for i := 0 to High(a) do
    a[i] := start + i;
end;

procedure Reverse(var a: array of string);
var
  i: Integer;
  t: string;
begin
  for i := 0 to High(a) div 2 do
  begin
    t := a[i];
    a[i] := a[High(a) - i];
    a[High(a) - i] := t;
  end;
end;

var
  one: array[1..5] of Integer;
  zero: array[0..3] of Integer;
  words: array[2..4] of string;
  dyn: array of Integer;
  i: Integer;
begin
  Fill(one, 10);
  Fill(zero, 100);
  SetLength(dyn, 3);
  Fill(dyn, 7);
  for i := 1 to 5 do Write(one[i], ' ');
  for i := 0 to 3 do Write(zero[i], ' ');
  for i := 0 to 2 do Write(dyn[i], ' ');
  Writeln;
  words[2] := 'a'; words[3] := 'b'; words[4] := 'c';
  Reverse(words);
  Writeln(words[2], words[3], words[4]);
end.
