# The program's layers.  Each folder of src/ is one layer with one library;
# torvex_layer() is given the folders it may use, from which it
#  - refuses at configure time a quoted #include of any other folder
#    (however the directive is spaced), and
#  - links the library to those folders' libraries only, so that a call
#    into a folder above is left unresolved; every library's link check
#    (an executable holding the whole library and nothing else but what it
#    may use) then fails to link.
# The table itself is in the top-level CMakeLists.txt, from the bottom up:
# a folder may only use folders defined before it.

set_property(GLOBAL PROPERTY TORVEX_LAYERS "")

# The library of a folder: torvex_<last part of its path>.
function(torvex_layer_library folder out)
  get_filename_component(leaf ${folder} NAME)
  set(${out} torvex_${leaf} PARENT_SCOPE)
endfunction()

# The layer a quoted include names: its longest leading folder that is a
# layer; a name without a folder is a file of the including folder itself.
function(torvex_included_layer include own known out)
  if(NOT include MATCHES "/")
    set(${out} ${own} PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^[^/]+/[^/]+" two "${include}")
  string(REGEX MATCH "^[^/]+" one "${include}")
  if(two IN_LIST known)
    set(${out} ${two} PARENT_SCOPE)
  elseif(one IN_LIST known)
    set(${out} ${one} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Fails the configuration when a source of folder (or of one of its
# subfolders) includes a folder outside allowed (the folder itself is
# always allowed).
function(torvex_check_includes folder subfolders allowed)
  get_property(known GLOBAL PROPERTY TORVEX_LAYERS)
  set(patterns ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  foreach(subfolder ${subfolders})
    list(APPEND patterns ${PROJECT_SOURCE_DIR}/src/${folder}/${subfolder}/*.cpp
      ${PROJECT_SOURCE_DIR}/src/${folder}/${subfolder}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" include "${line}")
      torvex_included_layer("${include}" ${folder} "${known}" layer)
      if(layer STREQUAL "")
        message(FATAL_ERROR "${source} includes \"${include}\", which is in no folder of src/")
      endif()
      if(NOT layer STREQUAL folder AND NOT layer IN_LIST allowed)
        message(FATAL_ERROR "${source} includes \"${include}\": src/${folder} may include only "
                            "src/${folder} and ${allowed}")
      endif()
    endforeach()
  endforeach()
endfunction()

# torvex_layer(<folder> [USES <folders>...] [SUBFOLDERS <folders>...]
#              [SOURCES <files>...] [LIBRARIES <targets>...] [NO_LIBRARY])
# Makes the folder's library from SOURCES (default: every .cpp of the
# folder and its SUBFOLDERS, which belong to the same layer; none makes an
# interface library), linked to the libraries of the folders it USES and
# to the outside LIBRARIES.  NO_LIBRARY only checks the folder's includes:
# for a folder left out of this build, or one whose target is made by its
# own CMakeLists.txt.
function(torvex_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "NO_LIBRARY" "" "USES;SUBFOLDERS;SOURCES;LIBRARIES")
  get_property(known GLOBAL PROPERTY TORVEX_LAYERS)
  foreach(used ${layer_USES})
    if(NOT used IN_LIST known)
      message(FATAL_ERROR "src/${folder} uses src/${used}, which is not a layer below it")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TORVEX_LAYERS ${folder})
  torvex_check_includes(${folder} "${layer_SUBFOLDERS}" "${layer_USES}")
  if(layer_NO_LIBRARY)
    return()
  endif()

  torvex_layer_library(${folder} library)
  if(layer_SOURCES)
    list(TRANSFORM layer_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/${folder}/)
    set(sources ${layer_SOURCES})
  else()
    set(patterns ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(subfolder ${layer_SUBFOLDERS})
      list(APPEND patterns ${PROJECT_SOURCE_DIR}/src/${folder}/${subfolder}/*.cpp)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  endif()
  if(NOT sources)
    add_library(${library} INTERFACE)
    target_include_directories(${library} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${library} INTERFACE torvex_options)
    return()
  endif()
  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${library} PUBLIC torvex_options ${layer_LIBRARIES})
  target_link_libraries(${library} PRIVATE torvex_hardening)
  foreach(used ${layer_USES})
    torvex_layer_library(${used} used_library)
    target_link_libraries(${library} PUBLIC ${used_library})
  endforeach()
  # The browser build links once, for the page; the checks run natively.
  if(NOT EMSCRIPTEN)
    add_executable(${library}_link_check ${PROJECT_SOURCE_DIR}/cmake/link_check.cpp)
    target_link_libraries(${library}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endif()
endfunction()

# Only src/<folder> may include the outside headers whose names begin with
# prefix (<prefix...> or "prefix...").
function(torvex_confine_includes prefix folder what)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
  foreach(source ${sources})
    if(NOT source MATCHES "/src/${folder}/")
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${prefix}")
      if(includes)
        message(FATAL_ERROR "${source} includes ${what}; only src/${folder} may")
      endif()
    endif()
  endforeach()
endfunction()
