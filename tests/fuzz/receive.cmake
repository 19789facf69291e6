# The receive path and the saved state: monitored lines through DoRcvPkt
# and the station update, and backup files through ReadBackupFile.
qxto_fuzzer(rx rx_fuzz.cpp LIBS engine mapdisplay console platform basic)
qxto_fuzzer(backup backup_fuzz.cpp LIBS engine mapdisplay console platform basic)
