# The CAP grid, mile-marker and overlay files and the traffic list driven by arbitrary bytes.
qxto_fuzzer(overlays overlays_fuzz.cpp LIBS engine mapdisplay console maxedition mapfile platform basic)
