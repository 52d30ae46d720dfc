program ConstructorFails;
{ A constructor that raises: the destructor runs on the half-built object, then the exception goes on. }
uses SysUtils;
type
  TA = class
    name: string;
    constructor Create(bad: Boolean);
    destructor Destroy; override;
  end;
constructor TA.Create(bad: Boolean);
begin
  name := 'half';
  if bad then raise Exception.Create('boom');
end;
destructor TA.Destroy;
begin
  Writeln('Destroy called on ', name);
  inherited;
end;
var a: TA;
begin
  try
    a := TA.Create(True);
    Writeln('not here');
  except
    on E: Exception do Writeln('caught ', E.Message);
  end;
  a := TA.Create(False);
  Writeln(a.name);
  a.Free;
end.
