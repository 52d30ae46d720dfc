program ExceptionConstructors;
{ Exception classes with constructors of their own, inherited by their descendants. }
uses SysUtils;
type
  EAppError = class(Exception)
  public
    Code: Integer;
    constructor Create(const Msg: string; ACode: Integer);
    constructor CreateCode(ACode: Integer);
  end;
  EDbError = class(EAppError)
    Table: string;
    constructor Create(const ATable: string);
  end;
  ESimple = class(EAppError);

constructor EAppError.Create(const Msg: string; ACode: Integer);
begin
  inherited Create(Msg);
  Code := ACode;
end;

constructor EAppError.CreateCode(ACode: Integer);
begin
  inherited CreateFmt('Error code %d', [ACode]);
  Self.Code := ACode;
end;

constructor EDbError.Create(const ATable: string);
begin
  inherited Create('Table ' + ATable + ' is locked', 42);
  Table := ATable;
end;

procedure Check(n: Integer);
begin
  case n of
    1: raise EAppError.Create('first', 7);
    2: raise EAppError.CreateCode(99);
    3: raise EDbError.Create('ledger');
    4: raise ESimple.Create('simple', 3);
  end;
end;

var
  i: Integer;
begin
  for i := 1 to 4 do
    try
      Check(i);
    except
      on E: EDbError do Writeln(E.ClassName, ': ', E.Message, ' (', E.Code, ', ', E.Table, ')');
      on E: EAppError do Writeln(E.ClassName, ': ', E.Message, ' (', E.Code, ')');
    end;
end.
