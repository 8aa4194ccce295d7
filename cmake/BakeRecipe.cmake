# Writes a header naming the sources that make the baked glyphs and
# pictures by a hash of their contents, so that a file of bitmaps baked by
# one program (the build's baking step, a browser build's packager) is taken
# by every other program built from the same sources, and by none built from
# others. Run as: cmake -DINPUTS=a;b;c -DOUTPUT=file.h -P BakeRecipe.cmake
set(all "")
foreach(input IN LISTS INPUTS)
  file(SHA256 ${input} one)
  string(APPEND all ${one})
endforeach()
string(SHA256 recipe "${all}")
string(SUBSTRING ${recipe} 0 16 recipe)
set(text "#pragma once\n// Made by cmake/BakeRecipe.cmake from the sources that make the baked bitmaps.\n#define TOVARA_BAKE_RECIPE \"${recipe}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUTPUT} "${text}")
endif()
