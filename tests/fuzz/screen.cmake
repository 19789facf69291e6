# The screen's drawing language and PRINT, fed from the hand-edited glyph
# file and from packets.
qxto_fuzzer(screen_draw screen_draw_fuzz.cpp LIBS platform)
