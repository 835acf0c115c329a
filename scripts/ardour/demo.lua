-- Shows Quillmar working in Ardour. Two tracks, one instance each, rendered together:
--   "Voice": a 200 Hz tone, panned to -0.5 at depth 0.5 (gains and a delay of the right channel);
--   "Room":  a 60 Hz tone only in the sides (left and right in opposite phase), side low cut at
--            300 Hz.
-- The two tones are told apart in the mix by their frequencies. Every figure is compared with what
-- it should be; the summary (also summary.txt in the run's folder) ends in PASS or FAIL.
local Q = require ("quillmar")
local pan, depth, cut, level = -0.5, 0.5, 300, 0.2

local summary = assert (io.open (Q.work .. "/summary.txt", "w"))
local differed = {}
local track = nil -- whose figures follow, for naming what differed

local function say (fmt, ...)
	local text = string.format (fmt, ...)
	print (text)
	summary:write (text, "\n")
	summary:flush ()
end

-- One line per check; a failed one is named again at the end.
local function report (ok, what, text)
	say ("  %-4s %s", ok and "ok" or "FAIL", text)
	if not ok then
		differed[#differed + 1] = track and (track .. ": " .. what) or what
		Q.failures = Q.failures + 1
	end
end

-- A measured figure, what it should be and how far off it may be.
local function figure (what, measured, expected, tolerance, unit, digits)
	local places = digits or 3
	local text = string.format ("%-40s %8." .. places .. "f %-7s (expected %." .. places .. "f ± %g)",
		what, measured, unit, expected, tolerance)
	report (math.abs (measured - expected) <= tolerance, what, text)
end

local function same (what, actual, expected)
	report (actual == expected, what,
		string.format ("%s: %s%s", what, actual, actual == expected and "" or " (expected " .. expected .. ")"))
end

local function cut_text (hz)
	return hz < 0.5 and "off" or string.format ("%.0f Hz", hz)
end

-- How much of a tone of hz the side low cut leaves: a second-order Butterworth high-pass, made
-- digital by the bilinear transform with its cutoff pre-warped.
local function cut_gain (hz, cut_hz)
	local w = math.tan (math.pi * hz / Q.RATE) / math.tan (math.pi * cut_hz / Q.RATE)
	return w * w / math.sqrt (1 + w ^ 4)
end

Q.new_session ("demo")
local _, voice, voice_signal = Q.add_track ("Voice")
Q.sines (voice_signal, 200, level)
Q.set (voice, pan, depth, 0)
local _, room, room_signal = Q.add_track ("Room")
Q.sines (room_signal, 1000, 0, 60, level)
Q.set (room, 0, 0, cut)

local info = voice:to_insert ():plugin (0)
say ("Ardour 7 (headless) with Quillmar on two tracks:")
same ("plug-in", info:name (), "Quillmar")
same ("maker", info:maker (), "Kestervane Audio")
same ("its parameters", table.concat ({ info:parameter_label (Q.PAN), info:parameter_label (Q.DEPTH),
	info:parameter_label (Q.CUT) }, ", "), "Pan, Depth, Side LowCut")
for _, t in ipairs ({ { "Voice", voice, pan, depth, 0 }, { "Room", room, 0, 0, cut } }) do
	local name, p, d, c = t[1], Q.natural (Q.get (t[2]))
	-- read back from the plug-in: as set, but for float rounding
	local as_set = math.abs (p - t[3]) <= 1e-4 and math.abs (d - t[4]) <= 1e-4 and math.abs (c - t[5]) <= 0.01
	report (as_set, name .. "'s settings", string.format ("%-5s pan %5.2f, depth %4.2f, side low cut %s%s", name, p, d,
		cut_text (c), as_set and "" or string.format (" (set: %.2f, %.2f, %s)", t[3], t[4], cut_text (t[5]))))
end

local mix = Q.export ("demo", Q.SECONDS)
say ("Rendered %.1f s at %d Hz: %s/export/demo.wav", mix.frames / mix.rate, mix.rate, Q.work)
figure ("sample rate of the render", mix.rate, Q.RATE, 0, "Hz", 0)

-- Voice: each channel's level against the tone that went in, and how much later the right one is.
local left, phase_l = Q.tone (mix[1], Q.FIRST, Q.LAST, 200)
local right, phase_r = Q.tone (mix[2], Q.FIRST, Q.LAST, 200)
local expected_l, expected_r = Q.gains (pan, depth)
local period = Q.RATE / 200
local late = ((phase_l - phase_r) / (2 * math.pi) * period) % period
track = "Voice"
say ("Voice, pan half left, half-way back (the far channel, right, %.2f ms late, in whole samples):",
	depth * -pan * 1.8)
figure ("left channel, times the track's level", left / level, expected_l, 2e-3, "x")
figure ("right channel, times the track's level", right / level, expected_r, 2e-3, "x")
-- the delay runs in whole samples: 1.8 ms x depth x |pan|, truncated
figure ("right channel later than the left", late, math.floor (depth * -pan * 1.8 * Q.RATE / 1000), 0.1, "samples", 2)

-- Room: the 60 Hz width against what it would be with the cut off, which is the tone times the
-- centre's level.
local side = Q.tone (Q.side (mix), Q.FIRST, Q.LAST, 60)
local centre = Q.gains (0, 0)
track = "Room"
say ("Room, side low cut at %s (keeps the bass in the centre):", cut_text (cut))
figure ("60 Hz in the sides, against the cut off", 20 * math.log (side / level / centre, 10),
	20 * math.log (cut_gain (60, cut), 10), 0.2, "dB", 2)

if #differed == 0 then
	summary:write ("PASS\n") -- the log gets its own from Q.finish
else
	say ("FAIL: %s", table.concat (differed, "; "))
end
summary:close ()
Q.finish ()
