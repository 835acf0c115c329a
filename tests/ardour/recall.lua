-- State recall: "recall.lua save" sets the parameters of two instances, renders and saves the
-- session; "recall.lua open", in a new Ardour process, opens it again. Every parameter must come
-- back from the plug-in's own state, and the mix must sound as before.
local Q = require ("quillmar")
local dir, name = Q.work .. "/recall", "recall"
local values_file = Q.work .. "/saved-values.txt"

-- A has values off the binary grid, B values whose normalised form is exact in binary, so that
-- B's must come back bit for bit.
local tracks = {
	{ name = "A", hz = 1000, values = { -0.37, 0.62, 123.4 } },
	{ name = "B", hz = 700, values = { -0.375, 0.625, 125 } },
}

local function save ()
	Q.new_session (name)
	local file = assert (io.open (values_file, "w"))
	for _, t in ipairs (tracks) do
		local _, plugin, generator = Q.add_track (t.name)
		Q.sines (generator, t.hz, 0.2, 100, 0.1)
		Q.set (plugin, table.unpack (t.values))
		for _, v in ipairs ({ Q.get (plugin) }) do file:write (string.format ("%.17g\n", v)) end
	end
	file:close ()
	Q.export ("before", Q.SECONDS)
	Q.save_session ()
end

local function open ()
	local saved = {}
	for line in io.lines (values_file) do saved[#saved + 1] = tonumber (line) end
	for _, t in ipairs (tracks) do
		local chunk = Q.check_saved (dir, name, t.name, t.values, t.name == "B")
		Q.check (chunk:find ('savedTrackName="Track"', 1, true) ~= nil, "%s: with its track name", t.name)
	end

	Q.open_session (dir, name)
	for k, t in ipairs (tracks) do
		local _, plugin = Q.find_track (t.name)
		Q.check_restored (t.name, plugin, table.move (saved, (k - 1) * 3 + 1, k * 3, 1, {}), t.name == "B")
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
