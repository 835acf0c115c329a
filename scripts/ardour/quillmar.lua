-- Shared helpers for driving Quillmar in Ardour 7 headless (ardour7-lua), used by the tests under
-- tests/ardour and by scripts/demo-ardour.sh. Run through scripts/ardour-lua.sh, which prepares a
-- scratch HOME, scans the bundle and sets QUILLMAR_WORK.
local Q = {}

Q.UID = "ABCDEF019182FAEB4B737476516C6D72"   -- the VST3 audio component's class id
Q.WAV_PRESET = "75969a1c-3133-4694-864b-a1fa50e43348" -- stock "WAV @ session-rate"
Q.RATE = 48000
Q.PAN, Q.DEPTH, Q.CUT = 0, 1, 2             -- parameter indices as Ardour counts them
Q.work = assert (os.getenv ("QUILLMAR_WORK"), "QUILLMAR_WORK is not set")
Q.failures = 0

------------------------------------------------------------------------------------------------
-- checks

function Q.check (condition, fmt, ...)
	local text = string.format (fmt, ...)
	if condition then
		print ("ok    " .. text)
	else
		print ("FAIL  " .. text)
		Q.failures = Q.failures + 1
	end
	return condition
end

function Q.near (actual, expected, tolerance, what)
	return Q.check (math.abs (actual - expected) <= tolerance,
		"%s = %.6f, expected %.6f within %g", what, actual, expected, tolerance)
end

-- Ends the script: a Lua error makes ardour7-lua exit with 1, the PASS line tells the runner that
-- the script got to its end.
function Q.finish ()
	if Q.failures > 0 then
		error (string.format ("%d check(s) failed", Q.failures))
	end
	print ("PASS")
end

------------------------------------------------------------------------------------------------
-- session, tracks, plug-ins

-- Ardour 7.3 parses its 454 MIDNAM files in a background thread ("MIDNAMLoader") at start-up.
-- Scripts wait for that thread to end before they touch a session: Ardour's heap-corruption
-- aborts (see Q.export) are rarer then, and one was caught with that thread inside malloc.
function Q.wait_for_midnam_loader ()
	for _ = 1, 1200 do
		local threads = io.popen ("cat /proc/$PPID/task/*/comm 2>/dev/null")
		local names = threads:read ("a")
		threads:close ()
		if not names:find ("MIDNAMLoader", 1, true) then return end
		ARDOUR.LuaAPI.usleep (50000)
	end
	error ("Ardour's MIDNAM loader did not finish within a minute")
end

function Q.start_engine ()
	Q.wait_for_midnam_loader ()
	assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "no Dummy backend (hide-dummy-backend?)")
	AudioEngine:set_device_name ("Sine Wave")
end

function Q.new_session (name)
	Q.start_engine ()
	local dir = Q.work .. "/" .. name
	assert (create_session (dir, name, Q.RATE), "could not create the session " .. dir)
	return dir
end

function Q.open_session (dir, name)
	Q.start_engine ()
	assert (load_session (dir, name), "could not open the session " .. dir)
end

function Q.save_session ()
	assert (Session:save_state ("", false, false, false, false, false) == 0, "could not save the session")
end

function Q.add_quillmar (track, position)
	local plugin = ARDOUR.LuaAPI.new_plugin (Session, Q.UID, ARDOUR.PluginType.VST3, "")
	assert (not plugin:isnil (), "Ardour cannot instantiate Quillmar (not in its plug-in cache?)")
	assert (track:add_processor_by_index (plugin, position or -1, nil, true) == 0, "add_processor_by_index failed")
	return plugin
end

-- A stereo track whose input is replaced by the test signal, then Quillmar.
function Q.add_track (name)
	local track = Session:new_audio_track (2, 2, nil, 1, name,
		ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
	local generator = ARDOUR.LuaAPI.new_luaproc (Session, "Quillmar Test Signal")
	assert (not generator:isnil (), "the test signal script is missing from the scratch HOME")
	assert (track:add_processor_by_index (generator, 0, nil, true) == 0, "could not add the test signal")
	local plugin = Q.add_quillmar (track, 1)
	return track, plugin, generator
end

-- The processors of a track that Q.add_track built, e.g. after reopening the session.
function Q.find_track (name)
	local track = Session:route_by_name (name)
	assert (not track:isnil (), "no track " .. name)
	local generator, plugin
	for i = 0, 16 do
		local p = track:nth_plugin (i)
		if p:isnil () then break end
		if p:name () == "Quillmar" then plugin = p end
		if p:name () == "Quillmar Test Signal" then generator = p end
	end
	return track, assert (plugin, "no Quillmar on " .. name), generator
end

-- Sets the test signal: a mid sine and a side sine. Returns what the track then carries, for
-- Q.input.
function Q.sines (generator, mid_hz, mid_level, side_hz, side_level)
	local signal = { mid_hz = mid_hz, mid_level = mid_level, side_hz = side_hz or 100, side_level = side_level or 0 }
	local values = { signal.mid_hz, signal.mid_level, signal.side_hz, signal.side_level }
	for i, v in ipairs (values) do ARDOUR.LuaAPI.set_processor_param (generator, i - 1, v) end
	return signal
end

-- The plug-in's input during an export from the session start, as the test signal computes it
-- (sample n, 1-based, is timeline position n - 1): { [1] = left, [2] = right }.
function Q.input (signal, frames)
	local wm, ws = 2 * math.pi * signal.mid_hz / Q.RATE, 2 * math.pi * signal.side_hz / Q.RATE
	local left, right = {}, {}
	for n = 1, frames do
		local m = signal.mid_level * math.sin (wm * (n - 1))
		local s = signal.side_level * math.sin (ws * (n - 1))
		left[n], right[n] = m + s, m - s
	end
	return { left, right, frames = frames }
end

------------------------------------------------------------------------------------------------
-- parameters: Ardour sees JUCE's parameters normalised 0..1

function Q.normalise (pan, depth, cut_hz)
	return (pan + 1) / 2, depth, math.sqrt (cut_hz / 2000)
end

function Q.set (plugin, pan, depth, cut_hz)
	local p, d, c = Q.normalise (pan, depth, cut_hz)
	ARDOUR.LuaAPI.set_processor_param (plugin, Q.PAN, p)
	ARDOUR.LuaAPI.set_processor_param (plugin, Q.DEPTH, d)
	ARDOUR.LuaAPI.set_processor_param (plugin, Q.CUT, c)
end

-- normalised values, as Ardour reads them back from the plug-in
function Q.get (plugin)
	local function get (index) return (ARDOUR.LuaAPI.get_processor_param (plugin, index, true)) end
	return get (Q.PAN), get (Q.DEPTH), get (Q.CUT)
end

-- natural values from normalised ones
function Q.natural (p, d, c)
	return p * 2 - 1, d, c * c * 2000
end

-- the plug-in's gains for pan and depth: constant-power panning flattened by depth, with make-up
function Q.gains (pan, depth)
	local angle = (pan + 1) * math.pi / 4
	local makeup = 1.3 - depth * 0.6
	return ((math.cos (angle) - 1) * (1 - depth) + 1) * makeup,
		((math.sin (angle) - 1) * (1 - depth) + 1) * makeup
end

-- The plug-in's own state as Ardour stored it in the session file: the base64 <chunk> of the
-- Quillmar on the named track, decoded (Ardour's own header, then the plug-in's blob).
function Q.saved_chunk (dir, name, track_name)
	local file = assert (io.open (dir .. "/" .. name .. ".ardour", "r"), "no session file in " .. dir)
	local xml = file:read ("a")
	file:close ()
	local route = xml:find ('<Route [^>]- name="' .. track_name .. '"')
	local processor = route and xml:find ('<Processor [^>]- name="Quillmar"', route)
	local encoded = processor and xml:match ("<chunk>([^<]*)</chunk>", processor)
	return encoded and Q.base64_decode (encoded)
end

-- Checks the plug-in's own state that the session file holds for the named track against the
-- natural values { pan, depth, cut_hz } it was set to, and returns it. Values whose normalised
-- form is exact in binary must be saved as that very float; others pass through single-precision
-- snapping to the parameter's grid.
function Q.check_saved (dir, name, track_name, values, exact)
	local chunk = Q.saved_chunk (dir, name, track_name) or ""
	Q.check (chunk:find ("VC2!", 1, true) ~= nil, "%s: the session file holds the plug-in's own state", track_name)
	for i, id in ipairs ({ "pan", "ratio", "sideLowCutHz" }) do
		local saved = tonumber (chunk:match ('<PARAM id="' .. id .. '" value="([^"]+)"') or "")
		local near = false
		if saved and exact then
			near = Q.f32 (saved) == Q.f32 (values[i])
		elseif saved then
			near = math.abs (saved - values[i]) <= 1e-6 * math.max (1, math.abs (values[i]))
		end
		Q.check (near, "%s: %s saved as %s", track_name, id, saved)
	end
	return chunk
end

-- Checks the normalised values of a reopened plug-in against those Q.get read before saving.
function Q.check_restored (track_name, plugin, before, exact)
	local restored = { Q.get (plugin) }
	for i, what in ipairs ({ "Pan", "Depth", "Side LowCut" }) do
		-- Ardour set the other values' normalised form; the plug-in keeps the plain value it maps
		-- to and maps that back, which may differ in the last bit of a float
		local tolerance = exact and 0 or 1e-7
		Q.check (math.abs (restored[i] - before[i]) <= tolerance, "%s: %s restored: %.9g, saved %.9g",
			track_name, what, restored[i], before[i])
	end
end

-- x rounded to single precision, as the plug-in keeps its values
function Q.f32 (x)
	return (string.unpack ("<f", string.pack ("<f", x)))
end

function Q.base64_decode (text)
	local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
	local bytes, bits, count = {}, 0, 0
	for ch in text:gmatch ("[%w%+/]") do
		bits = (bits << 6) | (alphabet:find (ch, 1, true) - 1)
		count = count + 6
		if count >= 8 then
			count = count - 8
			bytes[#bytes + 1] = string.char ((bits >> count) & 0xFF)
		end
	end
	return table.concat (bytes)
end

------------------------------------------------------------------------------------------------
-- realtime playback

-- The engine counts an xrun for each cycle it skips while Ardour holds its process lock. Ardour
-- does so while it adds tracks or plug-ins and for about a second after it opened a session (also
-- one without any plug-in); waits, up to ten seconds, until the count has stood still for half a
-- second.
function Q.settle ()
	local last, still = Session:get_xrun_count (), 0
	for _ = 1, 100 do
		ARDOUR.LuaAPI.usleep (100000)
		local now = Session:get_xrun_count ()
		if now == last then still = still + 1 else still = 0 end
		last = now
		if still >= 5 then return end
	end
end

-- Rolls the transport from the session start in real time (exports run freewheeling, where
-- the engine reports no dropouts) and stops it. Returns the xruns the engine reported meanwhile,
-- the samples the transport advanced and the highest DSP load seen (percent).
function Q.roll (seconds)
	local ui = ARDOUR.TransportRequestSource.TRS_UI
	Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ui)
	Q.settle ()
	local xruns = Session:get_xrun_count ()
	Session:request_roll (ui)
	local load = 0
	for _ = 1, math.floor (seconds * 10) do
		ARDOUR.LuaAPI.usleep (100000)
		load = math.max (load, AudioEngine:get_dsp_load ())
	end
	local advanced = Session:transport_sample ()
	Session:request_stop (false, false, ui)
	for _ = 1, 50 do
		if not Session:transport_rolling () then break end
		ARDOUR.LuaAPI.usleep (20000)
	end
	return Session:get_xrun_count () - xruns, advanced, load
end

------------------------------------------------------------------------------------------------
-- export and WAV files

-- Renders the master bus from the session start for the given seconds with the stock WAV preset
-- (16 bit with shaped dither) and returns the samples. Ardour 7.3 aborts now and then with a
-- corrupted heap around an export (also with no plug-in at all; scripts/ardour-lua.sh runs such a
-- script again), more often the more exports a process makes, and an export object used a second
-- time writes an empty file. So each script exports once and compares with the input that
-- Q.input computes, not with a second, bypassed render.
function Q.export (name, seconds)
	assert (not Q.exported, "one export per Ardour process")
	Q.exported = true
	local folder = Q.work .. "/export"
	local export = Session:simple_export ()
	export:set_folder (folder)
	export:set_name (name)
	export:set_range (0, math.floor (seconds * Q.RATE))
	assert (export:set_preset (Q.WAV_PRESET), "the stock WAV export preset is missing")
	local done = export:run_export ()
	-- Collected now, while the session stands, rather than on the way out, where Ardour aborts more often.
	export = nil
	collectgarbage ()
	assert (done, "export failed")
	local wav = Q.read_wav (folder .. "/" .. name .. ".wav")
	assert (wav.frames == math.floor (seconds * Q.RATE), "the export is " .. wav.frames .. " frames long")
	return wav
end

-- A new session with one track: the test signal (mid and side sines), then Quillmar at the given
-- pan, depth and side low cut; exported once. Returns the export, the input and the plug-in.
function Q.render (name, mid_hz, mid_level, side_hz, side_level, pan, depth, cut_hz)
	Q.new_session (name)
	local _, plugin, generator = Q.add_track ("T")
	local signal = Q.sines (generator, mid_hz, mid_level, side_hz, side_level)
	Q.set (plugin, pan, depth, cut_hz)
	local output = Q.export (name, Q.SECONDS)
	return output, Q.input (signal, output.frames), plugin
end

-- 16/24/32-bit PCM or 32-bit float WAV; returns { rate, frames, [1] = left, [2] = right }.
function Q.read_wav (path)
	local file = assert (io.open (path, "rb"), "no export at " .. path)
	local data = file:read ("a")
	file:close ()
	assert (data:sub (1, 4) == "RIFF" and data:sub (9, 12) == "WAVE", path .. " is not a WAV file")

	local fmt, pos, body = nil, 13, nil
	while pos + 8 <= #data do
		local id, size = string.unpack ("<c4I4", data, pos)
		if id == "fmt " then
			local format, channels, rate, _, _, bits = string.unpack ("<I2I2I4I4I2I2", data, pos + 8)
			fmt = { format = format, channels = channels, rate = rate, bits = bits }
		elseif id == "data" then
			body = { first = pos + 8, size = size }
		end
		pos = pos + 8 + size + (size % 2)
	end
	assert (fmt and body, path .. " lacks fmt or data")

	local width = fmt.bits // 8
	local code
	if fmt.bits == 32 and (fmt.format == 3 or fmt.format == 0xFFFE) then code = "<f"
	else code = "<i" .. width end
	local scale = (code == "<f") and 1 or 2.0 ^ (fmt.bits - 1)

	local wav = { rate = fmt.rate, frames = body.size // (width * fmt.channels) }
	for c = 1, fmt.channels do wav[c] = {} end
	local at = body.first
	for n = 1, wav.frames do
		for c = 1, fmt.channels do
			wav[c][n] = string.unpack (code, data, at) / scale
			at = at + width
		end
	end
	return wav
end

------------------------------------------------------------------------------------------------
-- analysis, over the samples first..last (1-based)

-- Renders are 1.5 s long and analysed from 0.5 s on, well after every parameter ramp and filter
-- transient; 1 s holds whole periods of every integer frequency.
Q.SECONDS = 1.5
Q.FIRST = Q.RATE // 2 + 1
Q.LAST = Q.RATE * 3 // 2

function Q.mid (wav)
	local m = {}
	for n = 1, wav.frames do m[n] = (wav[1][n] + wav[2][n]) * 0.5 end
	return m
end

function Q.side (wav)
	local s = {}
	for n = 1, wav.frames do s[n] = (wav[1][n] - wav[2][n]) * 0.5 end
	return s
end

function Q.rms (y, first, last)
	local sum = 0
	for n = first, last do sum = sum + y[n] * y[n] end
	return math.sqrt (sum / (last - first + 1))
end

function Q.peak (y, first, last)
	local p = 0
	for n = first, last do p = math.max (p, math.abs (y[n])) end
	return p
end

-- y[n] ~ gain * x[n - lag]: the least-squares gain and the error's rms relative to x's rms
function Q.fit (y, x, first, last, lag)
	lag = lag or 0
	local xy, xx = 0, 0
	for n = first, last do
		local a, b = y[n], x[n - lag]
		xy = xy + a * b
		xx = xx + b * b
	end
	local gain = xy / xx
	local err = 0
	for n = first, last do
		local e = y[n] - gain * x[n - lag]
		err = err + e * e
	end
	return gain, math.sqrt (err / xx)
end

-- the lag in 0..max_lag that fits best, searched over a short stretch
function Q.best_lag (y, x, first, max_lag)
	local best, best_residual = 0, math.huge
	for lag = 0, max_lag do
		local _, residual = Q.fit (y, x, first, first + 8191, lag)
		if residual < best_residual then best, best_residual = lag, residual end
	end
	return best
end

-- amplitude and phase of a sine of hz in y, A sin (w n + phase) (one DFT bin; exact when the
-- stretch holds whole periods)
function Q.tone (y, first, last, hz)
	local w = 2 * math.pi * hz / Q.RATE
	local re, im = 0, 0
	for n = first, last do
		re = re + y[n] * math.cos (w * n)
		im = im + y[n] * math.sin (w * n)
	end
	return 2 * math.sqrt (re * re + im * im) / (last - first + 1), math.atan (re, im)
end

return Q
