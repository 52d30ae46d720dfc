program ExceptionFields;
{ Exception classes of the program's own that carry data. }
uses SysUtils;
type
  EParseError = class(Exception)
  public
    Line, Column: Integer;
    Token: string;
  end;
  ESyntaxError = class(EParseError)
    Expected: string;
  end;

procedure Fail(l, c: Integer; const t: string);
var
  e: ESyntaxError;
begin
  e := ESyntaxError.CreateFmt('unexpected %s', [t]);
  e.Line := l;
  e.Column := c;
  e.Token := t;
  e.Expected := 'number';
  raise e;
end;

begin
  try
    Fail(3, 14, '+');
  except
    on E: ESyntaxError do
      Writeln(E.ClassName, ' at ', E.Line, ':', E.Column, ' ', E.Message, ', ', E.Expected,
        ' expected');
  end;
  try
    Fail(1, 2, 'x');
  except
    on E: EParseError do Writeln(E.Token, ' ', E.Line);
  end;
  try
    raise EParseError.Create('plain');
  except
    on E: Exception do Writeln(E.Message, ' ', (E is EParseError));
  end;
end.
