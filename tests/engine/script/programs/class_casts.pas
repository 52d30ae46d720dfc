program ClassCasts;
{ A statement may start with a parenthesized cast: (o as TA).Hello. }
type
  TA = class
    n: Integer;
    procedure Hello;
  end;
  TB = class(TA) end;
procedure TA.Hello; begin Writeln('hello ', n); end;
var o: TObject; a: TA;
begin
  a := TB.Create;
  o := a;
  (o as TA).Hello;
  (o as TA).n := 7;
  (o as TB).Hello;
  TA(o).Hello;
  a.Free;
end.
