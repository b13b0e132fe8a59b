# Checks that includes between the program's folders point downward only.
#   cmake -DSOURCE_DIR=<tree> -P scripts/check_layers.cmake
# Folders are ranked; a file may include its own folder and folders of a lower
# rank (folders of equal rank stay apart). A logic file (at the top of its
# folder) may include only top-level headers: never a ui/ or back-end header.
# app/ and tools/ pick the back-ends and wire everything: they see it all.
# Fails, listing every offending line, when a rule is broken.
cmake_minimum_required(VERSION 3.25)

set(rank_base 0)
set(rank_settings 1)
set(rank_sound 2)
set(rank_speech 3)
set(rank_braille 3)
set(rank_runtime 4)
set(rank_program 5)
set(rank_input 6)
set(rank_review 6)
set(rank_shell 7)
set(rank_app 8)
set(rank_tools 8)
set(folders base settings sound speech braille runtime program input review shell app tools)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(problems "")
set(checked 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    string(REPLACE "/" ";" parts ${source})
    list(LENGTH parts depth)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
      string(REPLACE "/" ";" included_parts ${included})
      list(LENGTH included_parts included_depth)
      if(included_depth LESS 2)
        continue()  # a header beside the file, or a system one
      endif()
      list(GET included_parts 0 target)
      if(NOT DEFINED rank_${target})
        string(APPEND problems "  ${source}: includes ${included}, which is not part of the program\n")
        continue()
      endif()
      if(NOT target STREQUAL folder AND NOT rank_${target} LESS rank_${folder})
        string(APPEND problems "  ${source}: includes ${included} from a folder that is not below ${folder}/\n")
      elseif(depth EQUAL 2 AND included_depth GREATER 2 AND NOT rank_${folder} EQUAL rank_app)
        string(APPEND problems "  ${source}: a logic file includes the ui or back-end header ${included}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source files found under ${SOURCE_DIR}")
endif()
if(problems)
  message(FATAL_ERROR "Includes against the layering:\n${problems}")
endif()
message(STATUS "${checked} files checked: every include points downward")
