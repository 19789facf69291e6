# Weather-station records and DF-unit readings: the raw record parser and
# the device-port reads of both, and the weather display pieces.
qxto_fuzzer(wxdf wxdf_fuzz.cpp LIBS engine mapdisplay console platform basic)
