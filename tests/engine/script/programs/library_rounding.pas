program LibraryRounding;
{ Write rounds the decimal a value was written as: 2.675 is stored as
  2.67499999999999999996 and still shows as 2.68 with two decimals. }
uses SysUtils;
const
  T: array[0..11] of string = ('2.675', '1.005', '0.125', '1.115', '8.345', '0.285',
    '1.0000000000000000005', '9.995', '0.045', '123.455', '2.5', '0.015');
var
  x: Extended;
  d: Double;
  s: Single;
  k, n: Integer;
begin
  for k := Low(T) to High(T) do
  begin
    x := StrToFloat(T[k]);
    d := x;
    s := x;
    for n := 0 to 3 do
      Write(x:0:n, ' ', d:0:n, ' ', s:0:n, ' | ');
    Writeln;
    Writeln(x:11, ' ', x:12, ' ', d:10, ' ', d:11, ' ', s:9, ' ', s:10, ' ', FormatFloat('0.00', x));
  end;
end.
