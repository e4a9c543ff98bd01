# Compile settings every target of the game shares: warnings, and the game's
# texts as Shift-JIS bytes (GCC converts the UTF-8 sources' literals).
function(qv_game_code target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(QV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fexec-charset=CP932 -Wshadow=local)
  else()
    # clang keeps literals in UTF-8; only the fuzz build uses it, where the
    # bytes of message texts do not matter.
    target_compile_definitions(${target} PRIVATE QV_LITERALS_UTF8=1)
    # Records whose fields the later subsystems will read.
    target_compile_options(${target} PRIVATE -Wno-unused-private-field)
  endif()
endfunction()
