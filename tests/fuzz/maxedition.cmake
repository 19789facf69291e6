# QXTOmax's extras on headers from the air and an alias file as the
# installation has it: the hop count, the hop plot, the path trace, the
# digipeater ranges, the path page and statistics, and the ALOHA range.
qxto_fuzzer(maxedition maxedition_fuzz.cpp LIBS maxedition engine mapdisplay console platform basic)
