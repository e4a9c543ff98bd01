# Compile settings every target of the game shares: warnings, and the game's
# texts as Shift-JIS bytes. GCC converts the UTF-8 sources' literals itself;
# other compilers build copies whose literals qv-sjislit has converted
# (cmake/Layers.cmake), so that every build holds the same bytes.
function(qv_game_code target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(QV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fexec-charset=CP932 -Wshadow=local)
  else()
    # Records whose fields the later subsystems will read.
    target_compile_options(${target} PRIVATE -Wno-unused-private-field)
  endif()
  if(QV_CONVERT_LITERALS)
    add_dependencies(${target} sjis-sources)
  endif()
endfunction()
