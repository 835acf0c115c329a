-- The saved session that the GUI test (scripts/ardour-gui-test.sh) opens in Ardour's GUI: four
-- stereo tracks, each with a Quillmar first in its processor box.
local Q = require ("quillmar")

Q.new_session ("gui")
for i = 1, 4 do
	local track = Session:new_audio_track (2, 2, nil, 1, "T" .. i,
		ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
	Q.add_quillmar (track, 0)
end
Q.save_session ()
Q.finish ()
