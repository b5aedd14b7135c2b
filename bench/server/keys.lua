-- Every request names another client through X-Forwarded-For (the server trusts 127.0.0.1 as its
-- proxy), so each is a new rate-limit key.
local threads = 0
function setup(thread)
  thread:set("id", threads)
  threads = threads + 1
end
function init(args)
  counter = 0
end
function request()
  counter = counter + 1
  local n = counter * 8 + id
  local address = string.format("10.%d.%d.%d", bit.band(bit.rshift(n, 16), 255), bit.band(bit.rshift(n, 8), 255),
                                bit.band(n, 255))
  return wrk.format(nil, nil, { ["X-Forwarded-For"] = address })
end
