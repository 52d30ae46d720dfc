program LongChains;
{ Long linked structures dropped at once, and one still alive when the program ends:
  freeing them must not nest as deep as they are. }
uses SysUtils;
type
  TNode = class
    Next: TNode;
    Name: string;
  end;
  PCell = ^TCell;
  TCell = record
    Next: PCell;
    Value: Integer;
  end;
  TTree = class
    Kids: array of TTree;
  end;
const
  Count = 300000;
var
  head, node: TNode;
  first, cell: PCell;
  root, cur, kid: TTree;
  kept: TNode;
  i: Integer;
  sum: Int64;
begin
  head := nil;
  for i := 1 to Count do
  begin
    node := TNode.Create;
    node.Next := head;
    node.Name := 'n' + IntToStr(i);
    head := node;
  end;
  Writeln(head.Name, ' ', head.Next.Name);
  node := nil;
  head := nil;
  Writeln('objects dropped');

  first := nil;
  for i := 1 to Count do
  begin
    New(cell);
    cell^.Next := first;
    cell^.Value := i;
    first := cell;
  end;
  sum := 0;
  cell := first;
  while cell <> nil do
  begin
    sum := sum + cell^.Value;
    cell := cell^.Next;
  end;
  Writeln(sum);
  first := nil;
  Writeln('cells dropped');

  root := TTree.Create;
  cur := root;
  for i := 1 to Count do
  begin
    kid := TTree.Create;
    SetLength(cur.Kids, 1);
    cur.Kids[0] := kid;
    cur := kid;
  end;
  cur := nil;
  kid := nil;
  root := nil;
  Writeln('tree dropped');

  kept := nil;
  for i := 1 to Count do
  begin
    node := TNode.Create;
    node.Next := kept;
    kept := node;
  end;
  node := nil;
  Writeln('ending with a chain alive');
end.
