-- Shows Quillmar working in Ardour. Two tracks, one instance each, rendered together:
--   "Voice": a 200 Hz tone, panned to -0.5 at depth 0.5 (gains and a delay of the right channel);
--   "Room":  a 60 Hz side tone (left and right in opposite phase), side low cut at 300 Hz.
-- The two tones are told apart in the mix by their frequencies.
local Q = require ("quillmar")
local pan, depth, cut, level = -0.5, 0.5, 300, 0.2

Q.new_session ("demo")
local _, voice, voice_signal = Q.add_track ("Voice")
Q.sines (voice_signal, 200, level)
Q.set (voice, pan, depth, 0)
local _, room, room_signal = Q.add_track ("Room")
Q.sines (room_signal, 1000, 0, 60, level)
Q.set (room, 0, 0, cut)

local info = voice:to_insert ():plugin (0)
print (string.format ("Ardour loaded %s by %s twice; its parameters: %s, %s, %s", info:name (), info:maker (),
	info:parameter_label (Q.PAN), info:parameter_label (Q.DEPTH), info:parameter_label (Q.CUT)))
for _, p in ipairs ({ { "Voice", voice }, { "Room", room } }) do
	print (string.format ("  %-5s pan %5.2f  depth %4.2f  side low cut %5.1f Hz", p[1], Q.natural (Q.get (p[2]))))
end

local mix = Q.export ("demo", Q.SECONDS)
print (string.format ("Rendered %d frames at %d Hz: %s/export/demo.wav", mix.frames, mix.rate, Q.work))

local left, phase_l = Q.tone (mix[1], Q.FIRST, Q.LAST, 200)
local right, phase_r = Q.tone (mix[2], Q.FIRST, Q.LAST, 200)
local expected_l, expected_r = Q.gains (pan, depth)
local period = Q.RATE / 200
local late = ((phase_l - phase_r) / (2 * math.pi) * period) % period
print (string.format ("  Voice: left %.4f x its input (expected %.4f), right %.4f x (expected %.4f)",
	left / level, expected_l, right / level, expected_r))
print (string.format ("  Voice: right channel %.1f samples later than the left (expected %d, %.2f ms)",
	late, math.floor (depth * -pan * 1.8 * Q.RATE / 1000), depth * -pan * 1.8))
local side = Q.tone (Q.side (mix), Q.FIRST, Q.LAST, 60)
print (string.format ("  Room:  60 Hz side at %.1f dB of its input after the pan gain (cut at %d Hz)",
	20 * math.log (side / level / Q.gains (0, 0), 10), cut))
Q.finish ()
