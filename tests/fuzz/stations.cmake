# The station table and TNC line reception driven by arbitrary input.
qxto_fuzzer(stations stations_fuzz.cpp LIBS engine mapdisplay console maxedition platform basic)
