-- Pan -1 at depth 0: the right channel is silent, the left is 1.3 times the input, undelayed.
local Q = require ("quillmar")

local output, input = Q.render ("render_pan", 1000, 0.25, 100, 0.1, -1, 0, 0)

local gain, residual = Q.fit (output[1], input[1], Q.FIRST, Q.LAST)
Q.near (gain, 1.3, 2e-3, "left gain")
Q.check (residual < 2e-3, "left is the input scaled, undelayed (residual %.2e)", residual)
local peak = Q.peak (output[2], Q.FIRST, Q.LAST)
Q.check (peak < 1e-3, "right is silent but for the export's dither (peak %.2e)", peak)

Q.finish ()
