# NMEA sentences from the own receiver, a shared TNC port and packets.
qxto_fuzzer(nmea nmea_fuzz.cpp LIBS engine mapdisplay console maxedition platform basic)
