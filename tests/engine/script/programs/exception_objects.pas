program ExceptionObjects;
{ Exception objects as values: made and freed without being raised, compared, nil, cast. }
uses SysUtils;
var
  e, f: Exception;
begin
  e := Exception.Create('made');
  Writeln(e.Message, ' ', Assigned(e), ' ', e <> nil);
  f := e;
  Writeln(f = e);
  e.Free;
  e := nil;
  f := nil;
  Writeln(Assigned(e), ' ', e = nil);
  e := EConvertError.Create('temporary');
  FreeAndNil(e);
  Writeln(Assigned(e));
  try
    raise EConvertError.Create('conv');
  except
    on X: Exception do Writeln((X as EConvertError).Message);
  end;
end.
