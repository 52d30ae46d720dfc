-- Newton's square root, ten steps for each of a million values (Lua has no Single: floats).
local total = 0
for i = 1, 1000000 do
  local c = (i % 1000 + 1) + 0.0
  local x = c
  for step = 1, 10 do
    x = 0.5 * (x + c / x)
  end
  total = total + math.floor(x * 100 + 0.5)
end
print(total)
