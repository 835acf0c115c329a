-- Pan 1 at depth 1: both channels at 0.7, the left delayed by 1.8 ms, 86 samples at 48 kHz.
local Q = require ("quillmar")

-- two tones whose periods (48 and 480 samples) leave only one lag in 0..200 that fits
local output, input = Q.render ("render_delay", 1000, 0.2, 100, 0.1, 1, 1, 0)

local lag = Q.best_lag (output[1], input[1], Q.FIRST, 200)
Q.check (lag == 86, "left delayed by %d samples, expected 86", lag)
local gain, residual = Q.fit (output[1], input[1], Q.FIRST, Q.LAST, 86)
Q.near (gain, 0.7, 2e-3, "left gain")
Q.check (residual < 2e-3, "left is the input delayed by 86 samples (residual %.2e)", residual)

lag = Q.best_lag (output[2], input[2], Q.FIRST, 200)
Q.check (lag == 0, "right undelayed (%d samples)", lag)
gain, residual = Q.fit (output[2], input[2], Q.FIRST, Q.LAST)
Q.near (gain, 0.7, 2e-3, "right gain")
Q.check (residual < 2e-3, "right is the input scaled (residual %.2e)", residual)

Q.finish ()
