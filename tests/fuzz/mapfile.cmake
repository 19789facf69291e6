# The map file readers (Normal, Compressed, LineFormat) and the MAPLIST reader.
qxto_fuzzer(mapfile mapfile_fuzz.cpp LIBS mapfile basic)
