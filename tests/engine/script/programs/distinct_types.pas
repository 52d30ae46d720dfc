program DistinctTypes;
{ A type declared with 'type' before it is the same as the one it names. }
type TMeters = type Double;
  TId = type Integer;
var m: TMeters; i: TId;
begin
  m := 2.5; i := 7;
  Writeln(m:0:2, ' ', i);
end.
