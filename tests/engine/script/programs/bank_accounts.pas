program Bank;
{ Accounts in a class hierarchy with virtual methods, properties, an exception class with
  its own constructor and property, Currency sums and formatted tables. }
{$mode delphi}
uses SysUtils;

type
  EInsufficientFunds = class(Exception)
  private
    FShortfall: Currency;
  public
    constructor Create(const AMsg: string; AShort: Currency);
    property Shortfall: Currency read FShortfall;
  end;

  TAccount = class
  private
    FOwner: string;
    FNumber: Integer;
  protected
    FBalance: Currency;
    function GetKind: string; virtual; abstract;
  public
    constructor Create(const AOwner: string; ANumber: Integer);
    destructor Destroy; override;
    procedure Deposit(Amount: Currency); virtual;
    procedure Withdraw(Amount: Currency); virtual;
    procedure MonthEnd; virtual;
    function ToString: string; override;
    property Balance: Currency read FBalance;
    property Owner: string read FOwner write FOwner;
    property Kind: string read GetKind;
  end;

  TSavings = class(TAccount)
  private
    FRate: Double;
  protected
    function GetKind: string; override;
  public
    constructor Create(const AOwner: string; ANumber: Integer; ARate: Double);
    procedure MonthEnd; override;
  end;

  TChecking = class(TAccount)
  private
    FOverdraft: Currency;
  protected
    function GetKind: string; override;
  public
    procedure Withdraw(Amount: Currency); override;
    property Overdraft: Currency read FOverdraft write FOverdraft;
  end;

constructor EInsufficientFunds.Create(const AMsg: string; AShort: Currency);
begin
  inherited Create(AMsg);
  FShortfall := AShort;
end;

constructor TAccount.Create(const AOwner: string; ANumber: Integer);
begin
  inherited Create;
  FOwner := AOwner;
  FNumber := ANumber;
  FBalance := 0;
end;

destructor TAccount.Destroy;
begin
  Writeln('Closing ', FNumber, ' (', FOwner, ')');
  inherited;
end;

procedure TAccount.Deposit(Amount: Currency);
begin
  if Amount <= 0 then
    raise EArgumentException.Create('Deposit must be positive');
  FBalance := FBalance + Amount;
end;

procedure TAccount.Withdraw(Amount: Currency);
begin
  if Amount > FBalance then
    raise EInsufficientFunds.Create(Format('Account %d: cannot withdraw %s', [FNumber, CurrToStrF(Amount, ffFixed, 2)]), Amount - FBalance);
  FBalance := FBalance - Amount;
end;

procedure TAccount.MonthEnd;
begin
end;

function TAccount.ToString: string;
begin
  Result := Format('%-8s #%4d %-10s %10.2f', [Kind, FNumber, FOwner, FBalance + 0.0]);
end;

constructor TSavings.Create(const AOwner: string; ANumber: Integer; ARate: Double);
begin
  inherited Create(AOwner, ANumber);
  FRate := ARate;
end;

function TSavings.GetKind: string;
begin
  Result := 'Savings';
end;

procedure TSavings.MonthEnd;
begin
  FBalance := FBalance + FBalance * FRate / 12;
end;

function TChecking.GetKind: string;
begin
  Result := 'Checking';
end;

procedure TChecking.Withdraw(Amount: Currency);
begin
  if Amount > FBalance + FOverdraft then
    inherited Withdraw(Amount)
  else
    FBalance := FBalance - Amount;
end;

var
  accts: array of TAccount;
  a: TAccount;
  i, m: Integer;
  total: Currency;
begin
  SetLength(accts, 3);
  accts[0] := TSavings.Create('Alice', 1001, 0.05);
  accts[1] := TChecking.Create('Bob', 1002);
  TChecking(accts[1]).Overdraft := 100;
  accts[2] := TSavings.Create('Carol', 1003, 0.0125);
  accts[0].Deposit(1000);
  accts[1].Deposit(50.25);
  accts[2].Deposit(2500.5);
  try
    accts[1].Withdraw(120);
    Writeln('Bob overdrawn: ', CurrToStr(accts[1].Balance));
    accts[1].Withdraw(100);
  except
    on E: EInsufficientFunds do
      Writeln('Error: ', E.Message, ' short by ', CurrToStr(E.Shortfall));
  end;
  try
    accts[0].Deposit(-5);
  except
    on E: EArgumentException do Writeln(E.ClassName, ': ', E.Message);
  end;
  try
    accts[2].Withdraw(10000);
  except
    on E: Exception do Writeln(E.ClassName, ': ', E.Message);
  end;
  for m := 1 to 12 do
    for a in accts do a.MonthEnd;
  total := 0;
  for i := 0 to High(accts) do
  begin
    Writeln(accts[i].ToString);
    total := total + accts[i].Balance;
    if accts[i] is TSavings then Writeln('  (savings at ', TSavings(accts[i]).FRate:0:4, ')');
  end;
  Writeln('Total: ', CurrToStr(total), ' ', total:0:4);
  Writeln(accts[1].Kind, ' ', accts[1].ClassName, ' ', 'TAccount', ' ', accts[1] is TAccount, ' ', accts[1] is TSavings);
  accts[0].Owner := 'Alice B.';
  Writeln(accts[0].Owner);
  for i := High(accts) downto 0 do accts[i].Free;
  try
    try
      raise EInsufficientFunds.Create('test', 1.5);
    finally
      Writeln('finally ran');
    end;
  except
    on E: EInsufficientFunds do Writeln('outer: ', E.Message, ' ', E.Shortfall:0:2);
  end;
end.
