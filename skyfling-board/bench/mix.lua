-- wrk script: the load a crowd of players puts on a board. One request in five submits a run's
-- distance, numbered and named as the game sends it, for one of 100,000 players; the others read
-- the top 10, as the board screen does. Prints one "key value" line per figure at the end.

local players = 100000

function setup(thread)
  thread:set("seed", math.random(1, 1000000))
end

function init()
  math.randomseed(seed)
  started = os.time()
end

local function playerId(n)
  return string.format("%032x", n)
end

request = function()
  if math.random(5) == 1 then
    -- Numbers count the seconds of the run on a clock every thread shares, so they stay within
    -- the board's bound on a jump; a player's second submission within a second is answered as
    -- a resent one, a path the board serves too.
    local n = math.random(players)
    local body = string.format('{"player": "%s", "score": %d, "seq": %d, "name": "Player %d"}',
                               playerId(n), math.random(0, 50000), os.time() - started + 1, n)
    return wrk.format("POST", "/v1/scores", {["Content-Type"] = "application/json"}, body)
  end
  return wrk.format("GET", "/v1/top?n=10")
end

done = function(summary, latency, requests)
  local seconds = summary.duration / 1e6
  io.write(string.format("requests_per_s %.0f\n", summary.requests / seconds))
  io.write(string.format("p50_ms %.3f\n", latency:percentile(50) / 1000))
  io.write(string.format("p99_ms %.3f\n", latency:percentile(99) / 1000))
  local bad = summary.errors.connect + summary.errors.read + summary.errors.write +
              summary.errors.status + summary.errors.timeout
  io.write(string.format("errors %d\n", bad))
end
