program ClassMethods;
{ Class methods: called on the class, as factories and helpers. }
uses SysUtils;
type
  TTemperature = class
  private
    FKelvin: Extended;
  public
    class function FromCelsius(c: Extended): TTemperature;
    class function Describe(k: Extended): string;
    function Celsius: Extended;
  end;

class function TTemperature.FromCelsius(c: Extended): TTemperature;
begin
  Result := TTemperature.Create;
  Result.FKelvin := c + 273.15;
end;

class function TTemperature.Describe(k: Extended): string;
begin
  if k < 273.15 then Result := 'freezing' else Result := 'liquid';
end;

function TTemperature.Celsius: Extended;
begin
  Result := FKelvin - 273.15;
end;

var
  t: TTemperature;
begin
  t := TTemperature.FromCelsius(21.5);
  Writeln(t.Celsius:0:2, ' ', TTemperature.Describe(t.FKelvin), ' ', t.Describe(200));
  t.Free;
end.
