program Control;
{ if, while, repeat, for, case, break and continue. }
var
  i, j, n, total: Integer;
  c: Char;
  s: string;
begin
  for i := 1 to 5 do
    if i mod 2 = 0 then
      Writeln(i, ' even')
    else if i = 5 then
      Writeln(i, ' five')
    else
      Writeln(i, ' odd');
  total := 0;
  for i := 10 downto 1 do
    total := total + i;
  Writeln('sum 1..10 = ', total);
  n := 27;
  j := 0;
  while n <> 1 do
  begin
    if Odd(n) then n := 3 * n + 1 else n := n div 2;
    Inc(j);
  end;
  Writeln('collatz 27 steps: ', j);
  i := 0;
  repeat
    i := i + 3;
  until i > 20;
  Writeln('repeat ended at ', i);
  for i := 1 to 20 do
  begin
    if i mod 3 = 0 then Continue;
    if i > 10 then Break;
    Write(i, ' ');
  end;
  Writeln;
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      if j > i then Break;
      Write(i * j, ' ');
    end;
  Writeln;
  for i := 0 to 12 do
  begin
    case i of
      0: s := 'zero';
      1, 2, 3: s := 'small';
      4..6: s := 'medium';
      7, 9..10: s := 'odd mix';
    else
      s := 'large';
    end;
    Write(s, ';');
  end;
  Writeln;
  for c := 'a' to 'e' do
    case c of
      'a', 'e': Write('vowel ');
      'b'..'d': Write('consonant ');
    end;
  Writeln;
  i := 5;
  while True do
  begin
    Dec(i);
    if i < 2 then Break;
  end;
  Writeln('left loop at ', i);
  for i := 3 to 1 do Writeln('never');
  for i := 1 downto 3 do Writeln('never');
  j := 0;
  for i := 1 to 10 do
  begin
    if i = 4 then Continue;
    j := j + i;
  end;
  Writeln(j);
  repeat
    Inc(j);
    if j mod 7 = 0 then Break;
  until False;
  Writeln(j);
end.
