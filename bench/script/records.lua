-- Sorting an array of records by a real key, then by name: a merge sort.
local items, tmp = {}, {}
local seed = 4321
for i = 0, 49999 do
  seed = (seed * 1103 + 12345) % 1000003
  items[i] = { name = "item" .. tostring(seed % 997), price = (seed % 500) / 4, qty = seed % 13 }
  tmp[i] = false
end

local function less(x, y)
  if x.price ~= y.price then return x.price < y.price end
  return x.name < y.name
end

local function mergesort(lo, hi)
  if hi - lo < 1 then return end
  local mid = (lo + hi) // 2
  mergesort(lo, mid)
  mergesort(mid + 1, hi)
  local i, j, k = lo, mid + 1, lo
  while i <= mid and j <= hi do
    if less(items[j], items[i]) then
      tmp[k] = items[j]; j = j + 1
    else
      tmp[k] = items[i]; i = i + 1
    end
    k = k + 1
  end
  while i <= mid do tmp[k] = items[i]; i = i + 1; k = k + 1 end
  while j <= hi do tmp[k] = items[j]; j = j + 1; k = k + 1 end
  for k = lo, hi do items[k] = tmp[k] end
end

mergesort(0, 49999)
local sum = 0.0
for i = 0, 49999 do sum = sum + items[i].price * (i % 7) end
print(string.format("%s %s %d", items[0].name, items[49999].name, math.floor(sum + 0.5)))
