# The digitizer tablet's record lines, as they come off the serial line.
qxto_fuzzer(tablet tablet_fuzz.cpp LIBS mapeditor mapfile platform basic)
