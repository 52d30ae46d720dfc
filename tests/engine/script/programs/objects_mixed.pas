program Mixed;
{ Pointers, objects, records and arrays inside each other: with, Inc, nested selectors. }
uses SysUtils;
type
  PRec = ^TRec;
  TRec = record
    A: Integer;
    S: string;
    V: array[0..2] of Extended;
  end;
  TBox = class
    Items: array of Integer;
    Inner: TRec;
    Next: TBox;
    function Total: Integer;
  end;
function TBox.Total: Integer;
var
  i: Integer;
begin
  Result := 0;
  for i := 0 to High(Items) do Inc(Result, Items[i]);
  if Next <> nil then Inc(Result, Next.Total);
end;
var
  p: PRec;
  b, c: TBox;
  i: Integer;
begin
  New(p);
  with p^ do
  begin
    A := 5;
    S := 'five';
    V[1] := 2.5;
  end;
  Inc(p^.A, 2);
  p.S := p.S + '!';
  Writeln(p^.A, ' ', p.S, ' ', p^.V[1]:0:1);
  b := TBox.Create;
  SetLength(b.Items, 3);
  for i := 0 to 2 do b.Items[i] := i * 10;
  Inc(b.Items[1]);
  b.Inner.A := 4;
  Inc(b.Inner.A);
  b.Inner.S := 'in';
  c := TBox.Create;
  SetLength(c.Items, 1);
  c.Items[0] := 100;
  b.Next := c;
  Writeln(b.Total, ' ', b.Inner.A, ' ', b.Inner.S, ' ', b.Next.Items[0]);
  with b do
  begin
    Items[0] := 7;
    Writeln(Total, ' ', Length(Items));
  end;
end.
