# Message packets through the dispatcher, and acknowledgement texts through
# the matching.
qxto_fuzzer(messages messages_fuzz.cpp LIBS engine mapdisplay console maxedition platform basic)
