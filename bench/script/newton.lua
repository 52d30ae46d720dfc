-- Newton steps calling sqrt, exp and log: solve x * exp(x) = c for 200,000 values of c.
local exp, log, sqrt = math.exp, math.log, math.sqrt
local total = 0.0
for i = 1, 200000 do
  local c = i / 1000
  local x = log(1 + c) + sqrt(c) * 0
  for step = 1, 8 do
    local e = exp(x)
    x = x - (x * e - c) / (e * (x + 1))
  end
  total = total + x + sqrt(x)
end
print(math.floor(total * 1000 + 0.5))
