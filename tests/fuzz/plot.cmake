# The station plotter and the map texts driven by arbitrary station rows.
qxto_fuzzer(plot plot_fuzz.cpp LIBS engine mapdisplay console maxedition platform basic)
