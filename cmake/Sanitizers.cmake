# Sanitizers apply to the whole build so that core, tests and tools agree on the runtime.
if(ZAVO_SANITIZE)
  string(REPLACE ";" "," _zavo_san "${ZAVO_SANITIZE}")
  add_compile_options(-fsanitize=${_zavo_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_zavo_san})
endif()
