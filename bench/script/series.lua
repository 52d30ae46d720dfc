-- Leibniz and Basel sums, the integer counter converted to float in each step.
local leibniz, basel = 0.0, 0.0
for i = 0, 9999999 do
  local k = i + 0.0
  if i % 2 == 0 then
    leibniz = leibniz + 1 / (2 * k + 1)
  else
    leibniz = leibniz - 1 / (2 * k + 1)
  end
  basel = basel + 1 / ((k + 1) * (k + 1))
end
print(string.format("%d %d", math.floor(4 * leibniz * 1e9 + 0.5), math.floor(basel * 1e9 + 0.5)))
