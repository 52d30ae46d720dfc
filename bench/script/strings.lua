-- String building: append 300,000 short pieces, then scan the result.
-- Lua strings are immutable, so the idiomatic builder is a table joined once.
local parts = {}
for i = 1, 300000 do
  parts[#parts + 1] = tostring(i % 10) .. ","
end
local s = table.concat(parts)
local count = 0
for i = 1, #s do
  if string.byte(s, i) == 55 then count = count + 1 end
end
print(#s .. " " .. count)
