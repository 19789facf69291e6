# The look-up tables and what reads them: DX spots placed by the prefix
# table or a grid square, table points from POINTS.TBL, the prefixes on the
# map, and the symbol picker on any names file.
qxto_fuzzer(lookups lookups_fuzz.cpp LIBS console mapdisplay engine maxedition mapfile platform basic)
