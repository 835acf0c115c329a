-- Ardour instantiates the bundle on a stereo track and sees its three parameters.
local Q = require ("quillmar")

Q.new_session ("load")
local track = Session:new_audio_track (2, 2, nil, 1, "Stereo",
	ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
local plugin = Q.add_quillmar (track)
local insert = plugin:to_insert ()
local info = insert:plugin (0)

Q.check (info:name () == "Quillmar", "name %q", info:name ())
Q.check (info:maker () == "Kestervane Audio", "maker %q", info:maker ())
Q.check (insert:input_streams ():n_audio () == 2 and insert:output_streams ():n_audio () == 2,
	"stereo in, stereo out (%d, %d)", insert:input_streams ():n_audio (), insert:output_streams ():n_audio ())

local expected = { "Pan", "Depth", "Side LowCut" }
local defaults = { 0.5, 0, 0 }
for i, name in ipairs (expected) do
	local index = i - 1
	Q.check (info:parameter_label (index) == name, "parameter %d is %q", index, info:parameter_label (index))
	Q.check (info:parameter_is_input (index), "%s is an input", name)
	Q.near (ARDOUR.LuaAPI.get_processor_param (plugin, index, true), defaults[i], 1e-6, name .. " default")
end

-- settable from the host and read back
Q.set (plugin, -0.5, 0.25, 500)
local p, d, c = Q.get (plugin)
Q.near (p, 0.25, 1e-6, "Pan after set")
Q.near (d, 0.25, 1e-6, "Depth after set")
Q.near (c, 0.5, 1e-6, "Side LowCut after set")

-- a mono track takes it too (mono in, stereo out)
local mono = Session:new_audio_track (1, 2, nil, 1, "Mono",
	ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
local on_mono = Q.add_quillmar (mono):to_insert ()
Q.check (on_mono:input_streams ():n_audio () == 1 and on_mono:output_streams ():n_audio () == 2,
	"mono track: mono in, stereo out (%d, %d)", on_mono:input_streams ():n_audio (), on_mono:output_streams ():n_audio ())

Q.finish ()
