-- The side low cut at 500 Hz takes a 100 Hz side signal down to what a second-order Butterworth
-- high-pass leaves (0.04) and leaves the 1 kHz mid untouched.
local Q = require ("quillmar")

local output, input = Q.render ("render_lowcut", 1000, 0.25, 100, 0.25, 0, 0, 500)
local centre = Q.gains (0, 0)

local gain, residual = Q.fit (Q.mid (output), Q.mid (input), Q.FIRST, Q.LAST)
Q.near (gain, centre, 2e-3, "mid gain (the centre's pan gain)")
Q.check (residual < 2e-3, "mid untouched by the cut (residual %.2e)", residual)

local ratio = Q.rms (Q.side (output), Q.FIRST, Q.LAST) / Q.rms (Q.side (input), Q.FIRST, Q.LAST) / centre
Q.near (ratio, 0.04, 0.004, "side left by the cut at 100 Hz")

Q.finish ()
