-- Nested loops over a 2-D array of reals: a 160 x 160 matrix product.
local N = 160
local a, b, c = {}, {}, {}
for i = 0, N - 1 do
  a[i], b[i], c[i] = {}, {}, {}
  for j = 0, N - 1 do
    a[i][j] = ((i + j) % 7 - 3) + 0.0
    b[i][j] = ((i * j) % 5 - 2) + 0.0
    c[i][j] = 0.0
  end
end
for i = 0, N - 1 do
  local ai, ci = a[i], c[i]
  for j = 0, N - 1 do
    local s = 0.0
    for k = 0, N - 1 do
      s = s + ai[k] * b[k][j]
    end
    ci[j] = s
  end
end
local s = 0.0
for i = 0, N - 1 do
  for j = 0, N - 1 do
    s = s + c[i][j] * ((i + 2 * j) % 3)
  end
end
print(math.floor(s + 0.5))
