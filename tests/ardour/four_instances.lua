-- Four instances in one session (one process), each on its own track with its own tone and its own
-- pan and depth, rendered together: each tone comes out with the gains of its own instance.
local Q = require ("quillmar")

Q.new_session ("four_instances")
local settings = {
	{ hz = 300, pan = -0.8, depth = 0 },
	{ hz = 500, pan = -0.3, depth = 0.25 },
	{ hz = 700, pan = 0.4, depth = 0.5 },
	{ hz = 1100, pan = 0.9, depth = 0.75 },
}
local level = 0.1

for i, s in ipairs (settings) do
	local _, plugin, generator = Q.add_track ("T" .. i)
	Q.sines (generator, s.hz, level)
	Q.set (plugin, s.pan, s.depth, 0)
	s.plugin = plugin
end

local mix = Q.export ("mix", Q.SECONDS)

for i, s in ipairs (settings) do
	local p, d = Q.get (s.plugin)
	local pan, depth = Q.natural (p, d, 0)
	Q.check (math.abs (pan - s.pan) < 1e-6 and math.abs (depth - s.depth) < 1e-6,
		"instance %d holds its own values (pan %.3f, depth %.3f)", i, pan, depth)

	local gain_l, gain_r = Q.gains (s.pan, s.depth)
	Q.near (Q.tone (mix[1], Q.FIRST, Q.LAST, s.hz), level * gain_l, 1e-3, string.format ("%d Hz left", s.hz))
	Q.near (Q.tone (mix[2], Q.FIRST, Q.LAST, s.hz), level * gain_r, 1e-3, string.format ("%d Hz right", s.hz))
end

Q.finish ()
