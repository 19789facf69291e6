# The configuration file as the main program reads it.
qxto_fuzzer(config config_fuzz.cpp LIBS engine mapdisplay console maxedition platform basic)
