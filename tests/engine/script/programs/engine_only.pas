{ not-fpc: case on strings, real constants folded in Extended and exception messages
  as Delphi words them, and Val's overflow check, are Delphi behaviour that Free Pascal does not share. }
program EngineOnly;
uses SysUtils;
var
  s: string;
  i: Integer;
  e: Extended;
  code: Integer;
begin
  for i := 1 to 3 do
  begin
    case i of
      1: s := 'alpha';
      2: s := 'beta';
    else
      s := 'gamma';
    end;
    case s of
      'alpha': Writeln('first');
      'beta', 'delta': Writeln('second');
    else
      Writeln('other ', s);
    end;
  end;
  e := 1 / 3;
  Writeln(e:0:18);
  try
    i := StrToInt('12a');
  except
    on E: EConvertError do Writeln(E.Message);
  end;
  try
    e := StrToFloat('x');
  except
    on E: Exception do Writeln(E.ClassName, ': ', E.Message);
  end;
  i := 0;
  try
    i := 5 div i;
  except
    on E: Exception do Writeln(E.ClassName, ': ', E.Message);
  end;
  Writeln(Format('%e', [12345.678]));
  Writeln(Format('%s and %s', ['x', True]));
  { Val into an Integer reports an overflow as StrToInt does, where Free Pascal wraps }
  Val('2147483648', i, code);
  Writeln(i, ' ', code);
  Val('$1FFFFFFFF', i, code);
  Writeln(i, ' ', code);
end.
