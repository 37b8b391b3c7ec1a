-- wrk script: the load a crowd of players puts on a board. One request in five submits a run's
-- distance, numbered and named as the game sends it, for one of 100,000 players; the others read
-- the top 10, as the board screen does. Prints one "key value" line per figure at the end.
--
-- Its arguments (after wrk's --) change the mix: "submissions" sends only submissions, and a
-- file of a run's record in base64 with the meters it reaches sends each with that record, as
-- the game sends them now that the board replays what it ranks.

local players = 100000

function setup(thread)
  thread:set("seed", math.random(1, 1000000))
end

function init(args)
  math.randomseed(seed)
  started = os.time()
  onlySubmissions = args[1] == "submissions"
  if args[2] then
    local file = assert(io.open(args[2]))
    record = file:read("*a")
    file:close()
    meters = tonumber(args[3])
  end
end

local function playerId(n)
  return string.format("%032x", n)
end

local function submission()
  -- Numbers count the seconds of the run on a clock every thread shares, so they stay within
  -- the board's bound on a jump; a player's second submission within a second is answered as
  -- a resent one, a path the board serves too.
  local n = math.random(players)
  local fields = string.format('"player": "%s", "score": %d, "seq": %d, "name": "Player %d"',
                               playerId(n), meters or math.random(0, 50000), os.time() - started + 1, n)
  if record then fields = fields .. ', "record": "' .. record .. '"' end
  return wrk.format("POST", "/v1/scores", {["Content-Type"] = "application/json"}, "{" .. fields .. "}")
end

request = function()
  if onlySubmissions or math.random(5) == 1 then return submission() end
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
