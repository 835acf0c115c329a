-- A long session: 32 tracks, each with its own tone and a Quillmar with its own values.
-- "long_session.lua save" renders one minute, rolls in real time and saves the session;
-- "long_session.lua open", in a new Ardour process, opens it again. Every instance's parameters
-- must come back from its own state, and the engine must report no dropouts in either process.
local Q = require ("quillmar")
local dir, name = Q.work .. "/long_session", "long_session"
local values_file = Q.work .. "/saved-values.txt"
local TRACKS, SECONDS, ROLL_SECONDS, LEVEL = 32, 60, 3, 0.02

local function decimals (x, places)
	return tonumber (string.format ("%." .. places .. "f", x))
end

-- Odd tracks take values whose normalised form is exact in binary, so they must come back bit for
-- bit; even tracks take values on the parameters' grid but off the binary one.
local exact_cuts = { 0, 125, 500, 1125, 2000 }
local tracks = {}
for i = 1, TRACKS do
	local j = (i - 1) // 2
	local t = { name = string.format ("T%02d", i), hz = 150 + 47 * i, exact = i % 2 == 1 }
	if t.exact then
		t.values = { -1 + j / 8, (j * 5 % 9) / 8, exact_cuts[j % 5 + 1] }
	else
		t.values = { decimals (-0.93 + 0.117 * j, 3), decimals (0.037 + 0.061 * j, 3), decimals (12.3 + 97.7 * j, 1) }
	end
	tracks[i] = t
end

local function check_no_dropouts (when, xruns, advanced, load)
	print (string.format ("%s: %d xruns, %.2f s rolled, DSP load up to %.0f%%", when, xruns, advanced / Q.RATE, load))
	Q.check (xruns == 0, "%s: the engine reported no xruns (%d)", when, xruns)
	Q.check (advanced >= Q.RATE * ROLL_SECONDS // 4, "%s: the transport rolled (%d samples)", when, advanced)
end

-- Each channel of the minute: a sum of steady tones with whole periods in every second, so every
-- second after the first carries the same energy; a dropout or a glitch anywhere shows there.
local function check_render (wav)
	for c = 1, 2 do
		local y = wav[c]
		local levels = {}
		for s = 2, SECONDS do levels[#levels + 1] = Q.rms (y, (s - 1) * Q.RATE + 1, s * Q.RATE) end
		local low, high = math.min (table.unpack (levels)), math.max (table.unpack (levels))
		Q.check (low > 0.02, "channel %d is not silent (rms %.4f)", c, low)
		Q.check ((high - low) / low < 1e-4, "channel %d keeps its level for the whole minute (rms %.7f..%.7f)",
			c, low, high)
		local peak = Q.peak (y, 1, wav.frames)
		Q.check (peak < 0.99, "channel %d does not clip (peak %.3f)", c, peak)
	end
end

local function save ()
	local started = os.time ()
	Q.new_session (name)
	local file = assert (io.open (values_file, "w"))
	for _, t in ipairs (tracks) do
		local _, plugin, generator = Q.add_track (t.name)
		Q.sines (generator, t.hz, LEVEL)
		Q.set (plugin, table.unpack (t.values))
		for _, v in ipairs ({ Q.get (plugin) }) do file:write (string.format ("%.17g\n", v)) end
	end
	file:close ()
	print (string.format ("%d tracks built in %d s (%d xruns meanwhile, cycles Ardour skipped while rewiring)",
		TRACKS, os.time () - started, Session:get_xrun_count ()))

	started = os.time ()
	local wav = Q.export ("minute", SECONDS)
	print (string.format ("one minute rendered in %d s", os.time () - started))
	-- Ardour clears the count when an export starts (the xruns of building the session are its own
	-- cycles skipped while it rewires the graph)
	Q.check (Session:get_xrun_count () == 0, "no xruns while rendering (%d)", Session:get_xrun_count ())
	check_render (wav)
	wav = nil
	collectgarbage ()

	check_no_dropouts ("realtime roll", Q.roll (ROLL_SECONDS))
	Q.save_session ()
end

local function open ()
	local saved = {}
	for line in io.lines (values_file) do saved[#saved + 1] = tonumber (line) end
	assert (#saved == 3 * TRACKS, "the save run wrote " .. #saved .. " values")
	for _, t in ipairs (tracks) do Q.check_saved (dir, name, t.name, t.values, t.exact) end

	local started = os.time ()
	Q.open_session (dir, name)
	print (string.format ("session opened in %d s", os.time () - started))
	Q.settle ()
	print (string.format ("%d xruns while Ardour settled after opening", Session:get_xrun_count ()))
	for k, t in ipairs (tracks) do
		local _, plugin = Q.find_track (t.name)
		Q.check_restored (t.name, plugin, table.move (saved, (k - 1) * 3 + 1, k * 3, 1, {}), t.exact)
	end

	check_no_dropouts ("realtime roll after reopening", Q.roll (ROLL_SECONDS))
end

if arg[1] == "save" then save () elseif arg[1] == "open" then open () else error ("usage: long_session.lua save|open") end
Q.finish ()
