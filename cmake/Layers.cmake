# The game's layers, lowest first. Each is one static library that links only
# the layers below it; cmake/CheckLayers.cmake refuses any include of a higher
# layer's header, so the direction holds in headers too.
set(QV_LAYERS host platform data game fighter battle actions modes scenes app)

# Where the compiled code lives: the sources themselves, or their copies with
# converted literals for a compiler that cannot convert them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(QV_CONVERT_LITERALS OFF)
  set(QV_CODE_ROOT ${CMAKE_SOURCE_DIR})
else()
  set(QV_CONVERT_LITERALS ON)
  set(QV_CODE_ROOT ${CMAKE_BINARY_DIR}/sjis)
  add_executable(qv-sjislit ${CMAKE_SOURCE_DIR}/tools/sjislit/main.cpp)
  # A tool of the build, not code under test: without the sanitizers it
  # starts at once for each of the hundreds of files it converts.
  set_target_properties(qv-sjislit PROPERTIES COMPILE_OPTIONS "" LINK_OPTIONS "")
  file(GLOB_RECURSE converted CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp
    ${CMAKE_SOURCE_DIR}/fuzz/*.h ${CMAKE_SOURCE_DIR}/fuzz/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tests/*.cpp
    ${CMAKE_SOURCE_DIR}/bench/*.h ${CMAKE_SOURCE_DIR}/bench/*.cpp
    ${CMAKE_SOURCE_DIR}/tools/mkdata/*.h ${CMAKE_SOURCE_DIR}/tools/mkdata/*.cpp)
  set(outputs "")
  foreach(file ${converted})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${file})
    set(out ${QV_CODE_ROOT}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND qv-sjislit ${file} ${out}
      DEPENDS ${file} qv-sjislit VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(sjis-sources DEPENDS ${outputs})
endif()

# qv_code(OUT files...): the files to compile for sources of this tree.
function(qv_code out)
  set(result "")
  foreach(file ${ARGN})
    get_filename_component(abs ${file} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
    list(APPEND result ${QV_CODE_ROOT}/${rel})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# qv_layer(NAME [EXCLUDE file...]): the library qv_NAME from src/NAME, linked
# to the layer just below it (and through it to every lower one).
function(qv_layer name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${name})
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${name}/${ex})
  endforeach()
  # Find the nearest existing layer below to link to.
  list(FIND QV_LAYERS ${name} index)
  set(below "")
  while(index GREATER 0)
    math(EXPR index "${index} - 1")
    list(GET QV_LAYERS ${index} candidate)
    if(TARGET qv_${candidate})
      set(below qv_${candidate})
      break()
    endif()
  endwhile()
  if(sources)
    qv_code(sources ${sources})
    add_library(qv_${name} STATIC ${sources})
    target_include_directories(qv_${name} PUBLIC ${QV_CODE_ROOT}/src)
    if(below)
      target_link_libraries(qv_${name} PUBLIC ${below})
    endif()
    add_dependencies(qv_${name} layer-check)
    qv_game_code(qv_${name})
  else()
    # A layer of headers only, for now.
    add_library(qv_${name} INTERFACE)
    target_include_directories(qv_${name} INTERFACE ${QV_CODE_ROOT}/src)
    if(below)
      target_link_libraries(qv_${name} INTERFACE ${below})
    endif()
  endif()
endfunction()
