-- State recall: "recall.lua save" sets the parameters, renders and saves the session; "recall.lua
-- open", in a new Ardour process, opens it again. Every parameter must come back exactly, from the
-- plug-in's own state, and the plug-in must sound as before.
local Q = require ("quillmar")
local dir, name = Q.work .. "/recall", "recall"
local values_file = Q.work .. "/saved-values.txt"
local names = { "Pan", "Depth", "Side LowCut" }

local function save ()
	Q.new_session (name)
	local _, plugin, generator = Q.add_track ("T")
	Q.sines (generator, 1000, 0.25, 100, 0.25)
	Q.set (plugin, -0.37, 0.62, 123.4)
	Q.export ("before", Q.SECONDS)
	Q.save_session ()

	local file = assert (io.open (values_file, "w"))
	for _, v in ipairs ({ Q.get (plugin) }) do file:write (string.format ("%.17g\n", v)) end
	file:close ()
end

local function open ()
	local saved = {}
	for line in io.lines (values_file) do saved[#saved + 1] = tonumber (line) end

	local chunk = Q.saved_chunk (dir, name, "Quillmar") or ""
	Q.check (chunk:sub (1, 4) == "VC2!", "the session file holds the plug-in's own state")
	local function saved_param (id)
		return tonumber (chunk:match ('<PARAM id="' .. id .. '" value="([^"]+)"') or "")
	end
	local pan, depth, cut = saved_param ("pan"), saved_param ("ratio"), saved_param ("sideLowCutHz")
	Q.check (pan and math.abs (pan + 0.37) < 1e-6, "its pan: %s", pan)
	Q.check (depth and math.abs (depth - 0.62) < 1e-6, "its depth: %s", depth)
	Q.check (cut and math.abs (cut - 123.4) < 1e-4, "its side low cut: %s", cut)
	Q.check (chunk:find ('savedTrackName="Track"', 1, true) ~= nil, "its track name")

	Q.open_session (dir, name)
	local _, plugin = Q.find_track ("T")
	local restored = { Q.get (plugin) }
	for i = 1, 3 do
		Q.check (restored[i] == saved[i], "%s restored exactly: %.9g, saved %.9g", names[i], restored[i], saved[i])
	end

	local before = Q.read_wav (Q.work .. "/export/before.wav")
	local after = Q.export ("after", Q.SECONDS)
	for c = 1, 2 do
		local gain, residual = Q.fit (after[c], before[c], Q.FIRST, Q.LAST)
		Q.check (math.abs (gain - 1) < 2e-3 and residual < 2e-3,
			"channel %d sounds as before (gain %.5f, residual %.2e)", c, gain, residual)
	end
end

if arg[1] == "save" then save () elseif arg[1] == "open" then open () else error ("usage: recall.lua save|open") end
Q.finish ()
