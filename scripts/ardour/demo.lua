-- Shows Quillmar working in Ardour: a stereo track feeds it a 1 kHz mid tone and a 100 Hz side
-- tone, one setting is rendered to a WAV file, and what came out is measured against the input.
local Q = require ("quillmar")
local pan, depth, cut = -0.5, 0.5, 300

local output, input, plugin = Q.render ("demo", 1000, 0.25, 100, 0.1, pan, depth, cut)
local info = plugin:to_insert ():plugin (0)
print (string.format ("Ardour loaded %s by %s; its parameters: %s, %s, %s", info:name (), info:maker (),
	info:parameter_label (Q.PAN), info:parameter_label (Q.DEPTH), info:parameter_label (Q.CUT)))
local p, d, c = Q.natural (Q.get (plugin))
print (string.format ("Set through Ardour: pan %.2f, depth %.2f, side low cut %.1f Hz", p, d, c))
print (string.format ("Rendered %d frames at %d Hz to %s/export/demo.wav", output.frames, output.rate, Q.work))

local function db (x) return 20 * math.log (x, 10) end
local expected_l, expected_r = Q.gains (pan, depth)
local lag_r = Q.best_lag (output[2], input[2], Q.FIRST, 200)
print (string.format ("  1 kHz: left %.4f x the input (expected %.4f), right %.4f x (expected %.4f)",
	Q.tone (output[1], Q.FIRST, Q.LAST, 1000) / 0.25, expected_l,
	Q.tone (output[2], Q.FIRST, Q.LAST, 1000) / 0.25, expected_r))
print (string.format ("  right channel %d samples late (%.3f ms; expected %.3f ms)", lag_r,
	lag_r * 1000 / Q.RATE, depth * -pan * 1.8))
print (string.format ("  100 Hz side: %.1f dB in, %.1f dB out (cut at %d Hz)",
	db (Q.tone (Q.side (input), Q.FIRST, Q.LAST, 100)), db (Q.tone (Q.side (output), Q.FIRST, Q.LAST, 100)), cut))
Q.finish ()
