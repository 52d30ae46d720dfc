program strings;
uses SysUtils;
{ String building: append 300,000 short pieces, then scan the result. }
var
  i, count: Integer;
  s: string;
begin
  s := '';
  for i := 1 to 300000 do
    s := s + IntToStr(i mod 10) + ',';
  count := 0;
  for i := 1 to Length(s) do
    if s[i] = '7' then
      Inc(count);
  Writeln(Length(s), ' ', count);
end.
