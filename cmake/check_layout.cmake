# cmake -DSRC=<dir> -P check_layout.cmake: fails when a source below SRC
# includes a library that comes later in the one order of libraries
#   json, runtime, text, symbolic, engine, capability, procedures, model,
#   ask | figures, desktop
# (ask and figures stand side by side and include neither each other), when
# a family folder of procedures reaches into another family other than
# through that family's own header procedures/<family>/<family>.h, when a
# procedure source includes anything of a library below but the capability
# layer, its one face, or when a library above the engine includes an
# engine header that is not of the engine's public face (engine/engine.h
# lists it), the window includes a header of the question reader that is
# not of its outside face, or two files of the question reader include each
# other's header.
cmake_minimum_required(VERSION 3.25)
if(SRC)
  get_filename_component(SRC ${SRC} ABSOLUTE)
endif()
if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<source dir> -P check_layout.cmake")
endif()

set(rank_json 0)
set(rank_runtime 10)
set(rank_text 15)
set(rank_symbolic 20)
set(rank_engine 30)
set(rank_capability 40)
set(rank_procedures 50)
set(rank_model 60)
set(rank_ask 70)
set(rank_figures 70)
set(rank_desktop 80)
# The built-in data (embedded.h) is linked by the model and read above it.
set(rank_data 55)

# The engine's public face; its other headers are its own.
set(engine_public
  engine/engine.h engine/answer.h engine/request.h engine/model.h engine/pack.h engine/input_value.h
  engine/coerce.h engine/answer_cache.h engine/explain.h engine/units.h engine/edge_text.h
  engine/typed_wholes.h)
# The question reader's outside face, for the window; the rest of ask/ is its own.
set(ask_public ask/reader.h ask/search.h)
# Libraries whose files include one another one way only, so that of two
# files one sits below the other. A file's private header
# (<name>_internal.h) is its own.
set(one_way ask)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
list(SORT files)
set(faults "")
foreach(file ${files})
  string(REGEX MATCH "^[^/]+" lib "${file}")
  if(NOT DEFINED rank_${lib})
    string(APPEND faults "  ${file}: ${lib}/ is not a library of the order\n")
    continue()
  endif()
  set(family "")
  if(lib STREQUAL "procedures")
    if(NOT file MATCHES "^procedures/([^/]+)/")
      string(APPEND faults "  ${file}: a procedure source belongs to a family folder\n")
      continue()
    endif()
    set(family ${CMAKE_MATCH_1})
  endif()
  get_filename_component(dir ${file} DIRECTORY)
  string(REGEX REPLACE "(_internal)?\\.(h|cpp)$" "" module "${file}")
  file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(included STREQUAL "embedded.h")
      set(target data)
    elseif(included MATCHES "^([^/]+)/")
      set(target ${CMAKE_MATCH_1})
    elseif(EXISTS ${SRC}/${dir}/${included})
      continue()  # beside the including file
    else()
      string(APPEND faults "  ${file}: \"${included}\" is not beside it and names no library\n")
      continue()
    endif()
    if(target STREQUAL lib AND lib IN_LIST one_way)
      string(REGEX REPLACE "(_internal)?\\.(h|cpp)$" "" used "${included}")
      if(NOT used STREQUAL module)
        list(APPEND uses "${module}>${used}")
      endif()
    endif()
    if(NOT DEFINED rank_${target})
      string(APPEND faults "  ${file} includes ${included}: ${target}/ is not a library of the order\n")
    elseif(NOT target STREQUAL lib AND NOT rank_${target} LESS rank_${lib})
      string(APPEND faults "  ${file} includes ${included}: ${target} does not come before ${lib}\n")
    elseif(target STREQUAL "engine" AND NOT lib STREQUAL "engine" AND NOT included IN_LIST engine_public)
      string(APPEND faults "  ${file} includes ${included}: the engine's own, not of its public face\n")
    elseif(target STREQUAL "ask" AND lib STREQUAL "desktop" AND NOT included IN_LIST ask_public)
      string(APPEND faults "  ${file} includes ${included}: the reader's own, not of its outside face\n")
    elseif(family AND NOT target STREQUAL "procedures" AND NOT target STREQUAL "capability")
      string(APPEND faults "  ${file} includes ${included}: a procedure reaches the libraries below through the capability layer only\n")
    elseif(family AND target STREQUAL "procedures")
      if(included MATCHES "^procedures/([^/]+)/(.*)$")
        set(other ${CMAKE_MATCH_1})
        if(NOT other STREQUAL family AND NOT CMAKE_MATCH_2 STREQUAL "${other}.h")
          string(APPEND faults "  ${file} includes ${included}: another family is reached through procedures/${other}/${other}.h only\n")
        endif()
      else()
        string(APPEND faults "  ${file} includes ${included}: not in a family folder\n")
      endif()
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES uses)
foreach(use ${uses})
  string(REPLACE ">" ";" ends "${use}")
  list(GET ends 0 a)
  list(GET ends 1 b)
  if(a STRLESS b AND "${b}>${a}" IN_LIST uses)
    string(APPEND faults "  ${a} and ${b} include each other's headers: neither sits below the other\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the order of libraries:\n${faults}")
endif()
list(LENGTH files count)
message(STATUS "${count} sources follow the order of libraries")
