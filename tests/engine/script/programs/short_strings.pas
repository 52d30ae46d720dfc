program ShortStrings;
{ A String[n] keeps at most n characters, whichever way it is given a value. }
type
  TItem = record
    code: string[3];
    name: string;
  end;
var
  s: string[5];
  t: string;
  it: TItem;
begin
  s := 'abcdefgh';
  Writeln(s, ' ', Length(s));
  t := 'xy';
  s := t + t + t;
  Writeln(s, ' ', Length(s));
  it.code := 'ABCDE';
  it.name := 'long name';
  Writeln(it.code, ' ', it.name);
  s := 'ab';
  s := s + 'cdefg';
  Writeln(s);
  Writeln(SizeOf(s));
end.
