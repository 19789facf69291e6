# The console's tools: files replayed on the map, the telemetry page over
# log lines and definitions, received lines shown as a radiogram, and the
# sort by time.
qxto_fuzzer(tools tools_fuzz.cpp LIBS engine mapdisplay console platform basic)
