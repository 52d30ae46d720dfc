program Unwinding;
{ Exceptions leaving routines with strings, records and dynamic arrays on the way, and
  exceptions raised inside handlers and finally blocks. }
uses SysUtils;
type TR = record s: string; a: array[1..2] of string; d: array of string; end;
var i, k: Integer; r: TR; log: string;
function Risky(n: Integer): string;
var local: string; rec: TR;
begin
  local := 'L' + IntToStr(n);
  rec.s := local;
  SetLength(rec.d, 3);
  rec.d[1] := local + local;
  if n mod 2 = 0 then raise EConvertError.Create('even ' + local);
  Result := local;
end;
function Deep(n: Integer): string;
var s: string;
begin
  s := 'd' + IntToStr(n);
  if n = 0 then raise Exception.Create('bottom');
  try
    Result := Deep(n - 1) + s;
  finally
    log := log + s;
  end;
end;
begin
  for i := 1 to 6 do
  begin
    try
      log := log + Risky(i);
    except
      on E: EConvertError do log := log + '[' + E.Message + ']';
    end;
  end;
  Writeln(log);
  log := '';
  try
    Writeln(Deep(5));
  except
    on E: Exception do Writeln(E.Message, ' ', log);
  end;
  for k := 1 to 3 do
    try
      try
        if k = 2 then Break;
        r.s := 'k' + IntToStr(k);
      finally
        log := log + '!';
      end;
    except
    end;
  Writeln(log, ' ', r.s);
  try
    try
      raise Exception.Create('first');
    finally
      try
        raise Exception.Create('second');
      except
        on E: Exception do Writeln('inner ', E.Message);
      end;
    end;
  except
    on E: Exception do Writeln('outer ', E.Message);
  end;
  try
    try
      raise Exception.Create('A');
    except
      on E: Exception do raise Exception.Create(E.Message + 'B');
    end;
  except
    on E: Exception do Writeln(E.Message);
  end;
end.
