-- Quicksort of 100,000 pseudo-random integers in a table.
local a = {}
local n = 100000
local seed = 12345
for i = 0, n - 1 do
  seed = (seed * 1103 + 12345) % 1000003
  a[i] = seed
end
local function quicksort(lo, hi)
  local i, j = lo, hi
  local pivot = a[(lo + hi) // 2]
  repeat
    while a[i] < pivot do i = i + 1 end
    while a[j] > pivot do j = j - 1 end
    if i <= j then
      a[i], a[j] = a[j], a[i]
      i = i + 1
      j = j - 1
    end
  until i > j
  if lo < j then quicksort(lo, j) end
  if i < hi then quicksort(i, hi) end
end
quicksort(0, n - 1)
local ok = true
for i = 1, n - 1 do
  if a[i - 1] > a[i] then ok = false end
end
print((ok and "TRUE" or "FALSE") .. " " .. a[0] .. " " .. a[n - 1])
