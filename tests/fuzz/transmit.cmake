# Arbitrary text and queries through the transmit path.
qxto_fuzzer(transmit transmit_fuzz.cpp LIBS engine mapdisplay console maxedition platform basic)
