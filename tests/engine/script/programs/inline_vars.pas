{ not-fpc: inline variables (var in a block, for var) are Delphi's, Free Pascal has none }
program InlineVars;
var
  total: Integer;
begin
  total := 0;
  for var i := 1 to 4 do
  begin
    var sq := i * i;
    var half: Extended := sq / 2;
    var note: string;
    note := 'n' + IntToStr(i);
    total := total + sq;
    Writeln(note, ' ', sq, ' ', half:0:1);
  end;
  var big := 10000000000;
  var x := 2.5;
  var s := 'text';
  Writeln(total, ' ', big * 3, ' ', x * 2:0:1, ' ', s + '!');
  for var c: Char in 'ab' do
    Write(c, Ord(c), ' ');
  Writeln;
end.
