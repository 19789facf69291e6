# The platform's readers of outside text: files read item by item, key scripts,
# and the BASIC number forms.
qxto_fuzzer(dos_input dos_input_fuzz.cpp LIBS platform basic)
qxto_fuzzer(key_script key_script_fuzz.cpp LIBS platform basic)
qxto_fuzzer(basic_val basic_val_fuzz.cpp LIBS basic)
