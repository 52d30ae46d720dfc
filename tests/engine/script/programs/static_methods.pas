program StaticClassMethods;
{ A class method marked static. }
type TA = class class function Twice(x: Integer): Integer; static; end;
class function TA.Twice(x: Integer): Integer; begin Result := 2 * x; end;
begin Writeln(TA.Twice(4)); end.
