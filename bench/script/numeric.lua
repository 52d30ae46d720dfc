-- A numeric loop: accumulate a slowly converging series.
local s, x = 0.0, 0.0
for i = 1, 5000000 do
  x = x + 0.5
  s = s + x * 0.3 - i / 8
end
print(math.floor(s + 0.5))
