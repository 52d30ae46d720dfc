program Exceptions;
{ try/except/finally, raise, exception classes, and errors raised by the run time.
  Range checks are on, as they always are in the engine. }
{$R+}
uses SysUtils;
type
  EAppError = class(Exception);
  EInputError = class(EAppError)
  end;
var
  i, zero: Integer;
  a: array[1..3] of Integer;
  s: string;
  log: string;

procedure Fail(const msg: string);
begin
  raise Exception.Create(msg);
end;

function Safe(x: Integer): Integer;
begin
  try
    Result := 100 div x;
  except
    Result := -1;
  end;
end;

procedure Nested;
begin
  try
    try
      Fail('inner');
    finally
      Writeln('finally runs');
    end;
  except
    on E: Exception do
      Writeln('caught ', E.Message);
  end;
end;

function WithExit(n: Integer): Integer;
begin
  Result := 0;
  try
    if n > 0 then
    begin
      Result := n;
      Exit;
    end;
    Result := -n;
  finally
    log := log + 'F' + IntToStr(Result);
  end;
end;

begin
  zero := 0;
  try
    Writeln('before');
    Fail('boom');
    Writeln('not reached');
  except
    on E: Exception do
      Writeln('caught: ', E.Message);
  end;
  try
    i := 10 div zero;
    Writeln(i);
  except
    on E: EDivByZero do
      Writeln('div by zero: ', E.ClassName);
  end;
  try
    s := 'abc';
    i := StrToInt(s);
  except
    on E: EConvertError do
      Writeln('convert: ', E.ClassName);
  end;
  try
    i := 4;
    a[i] := 1;
  except
    on E: ERangeError do
      Writeln('range: ', E.ClassName);
  end;
  Writeln(Safe(5), ' ', Safe(0));
  Nested;
  try
    try
      raise EConvertError.Create('specific');
    except
      on E: EDivByZero do Writeln('wrong handler');
      on E: EConvertError do Writeln('right handler: ', E.Message);
    end;
  except
    Writeln('outer should not run');
  end;
  try
    try
      raise Exception.Create('again');
    except
      Writeln('first handler');
      raise;
    end;
  except
    on E: Exception do Writeln('re-raised: ', E.Message);
  end;
  log := '';
  Writeln(WithExit(3), ' ', WithExit(-4), ' ', log);
  for i := 1 to 3 do
  begin
    try
      if i = 2 then Continue;
      Write('body', i, ' ');
    finally
      Write('fin', i, ' ');
    end;
  end;
  Writeln;
  i := 0;
  while True do
  begin
    try
      Inc(i);
      if i = 3 then Break;
    finally
      Write('f', i, ' ');
    end;
  end;
  Writeln;
  try
    raise EConvertError.Create('as base');
  except
    on E: Exception do Writeln(E.ClassName, ': ', E.Message);
  end;
  try
    try
      Fail('through finally');
    finally
      Writeln('cleanup');
    end;
  except
    on E: Exception do Writeln('then caught ', E.Message);
  end;
  try
    raise EInputError.Create('bad input');
  except
    on E: EConvertError do Writeln('wrong');
    on E: EAppError do Writeln(E.ClassName, ' caught as EAppError: ', E.Message);
  end;
  try
    raise EAppError.Create('plain');
  except
    on E: EInputError do Writeln('wrong');
    on E: Exception do Writeln(E.ClassName, ' ', E.Message);
  end;
  Writeln('done');
end.
