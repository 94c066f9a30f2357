# clock_embed(<target> <name> <file>...): compiles each file into <target> as a
# named resource. The generated source defines
#   const ui::ResourceTable& <name>();
# listing every file under its base name, upper-cased, without extension.
function(clock_embed target name)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  # A list would be split by the shell at its semicolons: pass it joined by "|".
  string(REPLACE ";" "|" files "${ARGN}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNAME=${name} "-DFILES=${files}"
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake"
    DEPENDS ${ARGN} "${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake"
    COMMENT "Embedding resources ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
