{ not-fpc: a var parameter into an array that the routine resizes is undefined in compiled Pascal; here the element stays valid and the write lands in the array as it was. }
program VarIntoContainers;
type
  TNode = class
    name: string;
    items: array of Integer;
  end;
var
  a: array of string;
  n: array of Integer;
  o: TNode;

procedure Grow(var last: string);
begin
  SetLength(a, Length(a) + 100);
  last := last + '!';
end;

procedure Drop(var x: Integer);
begin
  n := nil;
  x := 5;
end;

procedure DropObject(var s: string);
begin
  o.Free;
  o := nil;
  s := s + '!';
end;

procedure Bump(var x: Integer);
begin
  x := x + 1;
end;

begin
  SetLength(a, 1);
  a[0] := 'hello';
  Grow(a[0]);
  Writeln(Length(a), ' ', a[0]);
  SetLength(n, 3);
  Drop(n[1]);
  Writeln(Length(n));
  o := TNode.Create;
  o.name := 'abc';
  SetLength(o.items, 4);
  Bump(o.items[2]);
  Bump(o.items[2]);
  Writeln(o.items[2]);
  DropObject(o.name);
  Writeln(Assigned(o));
end.
