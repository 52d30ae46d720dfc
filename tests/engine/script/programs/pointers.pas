program Pointers;
{ Typed pointers: New, Dispose, ^, nil, linked lists and pointers to records and arrays. }
type
  PNode = ^TNode;
  TNode = record
    Value: Integer;
    Next: PNode;
  end;
  TVec = array[1..3] of Extended;
  PVec = ^TVec;
  PInt = ^Integer;

var
  head, p, q: PNode;
  i, sum: Integer;
  v: PVec;
  a, b: PInt;

procedure Push(var list: PNode; x: Integer);
var
  n: PNode;
begin
  New(n);
  n^.Value := x;
  n^.Next := list;
  list := n;
end;

function Count(list: PNode): Integer;
begin
  Result := 0;
  while list <> nil do
  begin
    Inc(Result);
    list := list.Next;
  end;
end;

begin
  head := nil;
  for i := 1 to 10 do
    Push(head, i * i);
  Writeln(Count(head));
  sum := 0;
  p := head;
  while Assigned(p) do
  begin
    sum := sum + p^.Value;
    p := p^.Next;
  end;
  Writeln(sum);
  { remove the second node }
  q := head^.Next;
  head^.Next := q^.Next;
  Dispose(q);
  Writeln(Count(head), ' ', head^.Next^.Value, ' ', q = nil);
  New(v);
  v^[1] := 1.5;
  v^[2] := v^[1] * 2;
  v^[3] := v^[1] + v^[2];
  Writeln(v^[3]:0:2);
  New(a);
  a^ := 42;
  b := a;
  Inc(b^);
  Writeln(a^, ' ', b^, ' ', a = b);
  Dispose(a);
  while head <> nil do
  begin
    p := head;
    head := head^.Next;
    Dispose(p);
  end;
  Writeln(Count(head));
end.
