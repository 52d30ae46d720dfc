program records;
uses SysUtils;
{ Sorting an array of records by a real key, then by name: an insertion-free merge sort. }
type
  TItem = record
    Name: string;
    Price: Double;
    Qty: Integer;
  end;
var
  items, tmp: array of TItem;
  i, seed: Integer;
  sum: Double;

function Less(const x, y: TItem): Boolean;
begin
  if x.Price <> y.Price then
    Result := x.Price < y.Price
  else
    Result := x.Name < y.Name;
end;

procedure MergeSort(lo, hi: Integer);
var
  mid, i, j, k: Integer;
begin
  if hi - lo < 1 then Exit;
  mid := (lo + hi) div 2;
  MergeSort(lo, mid);
  MergeSort(mid + 1, hi);
  i := lo;
  j := mid + 1;
  k := lo;
  while (i <= mid) and (j <= hi) do
  begin
    if Less(items[j], items[i]) then
    begin
      tmp[k] := items[j];
      Inc(j);
    end
    else
    begin
      tmp[k] := items[i];
      Inc(i);
    end;
    Inc(k);
  end;
  while i <= mid do
  begin
    tmp[k] := items[i];
    Inc(i);
    Inc(k);
  end;
  while j <= hi do
  begin
    tmp[k] := items[j];
    Inc(j);
    Inc(k);
  end;
  for k := lo to hi do
    items[k] := tmp[k];
end;

begin
  SetLength(items, 50000);
  SetLength(tmp, 50000);
  seed := 4321;
  for i := 0 to High(items) do
  begin
    seed := (seed * 1103 + 12345) mod 1000003;
    items[i].Name := 'item' + IntToStr(seed mod 997);
    items[i].Price := (seed mod 500) / 4;
    items[i].Qty := seed mod 13;
  end;
  MergeSort(0, High(items));
  sum := 0;
  for i := 0 to High(items) do
    sum := sum + items[i].Price * (i mod 7);
  Writeln(items[0].Name, ' ', items[High(items)].Name, ' ', Round(sum));
end.
