program DynamicArrayRoutines;
{ Whole-array routines of dynamic arrays: +, Insert, Delete, TArr.Create and TArray<T>. }
type
  TIntArr = array of Integer;
var
  a, b: TIntArr;
  s: TArray<string>;
  i: Integer;
  t: string;

procedure Show(const v: TIntArr);
var k: Integer;
begin
  Write(Length(v), ':');
  for k := 0 to High(v) do Write(' ', v[k]);
  Writeln;
end;

begin
  a := TIntArr.Create(4, 5);
  Show(a);
  a := a + [6, 7];
  Show(a);
  b := [1, 2];
  b := b + a;
  Show(b);
  Insert(99, b, 0);
  Insert(100, b, Length(b));
  Insert(50, b, 3);
  Show(b);
  Delete(b, 1, 2);
  Show(b);
  Delete(b, 5, 100);
  Show(b);
  Delete(b, 50, 1);
  Delete(b, 0, 0);
  Show(b);
  s := ['x', 'y'];
  Insert('w', s, 1);
  for i := 0 to High(s) do Write(s[i]);
  Writeln;
  t := 'Hello';
  Insert(' there', t, 6);
  Delete(t, 1, 1);
  Writeln(t);
  a := nil;
  Insert(1, a, 5);
  Show(a);
end.
