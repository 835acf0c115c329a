ardour {
	["type"]    = "dsp",
	name        = "Quillmar Test Signal",
	category    = "Utility",
	license     = "MIT",
	author      = "Kestervane Audio",
	description = [[Replaces a stereo signal with a known one: a mid sine plus a side sine (left = mid + side, right = mid - side). While the transport rolls each sample is a function of its timeline position, so the test knows the input of every export exactly.]]
}

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 } }
end

function dsp_params ()
	return
	{
		{ ["type"] = "input", name = "Mid Hz", min = 10, max = 20000, default = 1000 },
		{ ["type"] = "input", name = "Mid Level", min = 0, max = 1, default = 0.25 },
		{ ["type"] = "input", name = "Side Hz", min = 10, max = 20000, default = 100 },
		{ ["type"] = "input", name = "Side Level", min = 0, max = 1, default = 0 },
	}
end

local rate = 48000
local pos = 0

function dsp_init (r)
	rate = r
end

function dsp_run (ins, outs, n_samples)
	if Session:transport_rolling () then
		pos = Session:transport_sample ()
	end
	local ctrl = CtrlPorts:array ()
	local l = outs[1]:array ()
	local r = outs[2]:array ()
	local wm = 2 * math.pi * ctrl[1] / rate
	local ws = 2 * math.pi * ctrl[3] / rate
	if ctrl[4] == 0 then
		-- no side: half the work, which counts with many tracks
		for i = 1, n_samples do
			local m = ctrl[2] * math.sin (wm * (pos + i - 1))
			l[i] = m
			r[i] = m
		end
	else
		for i = 1, n_samples do
			local t = pos + i - 1
			local m = ctrl[2] * math.sin (wm * t)
			local s = ctrl[4] * math.sin (ws * t)
			l[i] = m + s
			r[i] = m - s
		end
	end
	pos = pos + n_samples
end
