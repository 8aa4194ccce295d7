# Links the game as a web page: build-web/index.html with its .js, .wasm and
# .data (the content and the fonts, at the paths the desktop build reads),
# the web app manifest, the icons and the service worker.
set(web_dir ${CMAKE_SOURCE_DIR}/platform/web)
set(site ${CMAKE_BINARY_DIR})
set_target_properties(tovara PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${site})

# CMake rewrites "$" in link flags, so the JS library functions that SDL's
# browser backend calls are named in a response file.
file(WRITE ${CMAKE_BINARY_DIR}/library-functions.json
  "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]\n")

# The fonts, cut down to the characters the content uses.
set(fonts_dir ${CMAKE_BINARY_DIR}/fonts)
set(font_files DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(fonts)
foreach(font IN LISTS font_files)
  list(APPEND fonts ${fonts_dir}/${font})
endforeach()
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
add_custom_command(OUTPUT ${fonts}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/subset-fonts ${CMAKE_SOURCE_DIR}/content ${fonts_dir} ${font_files}
  DEPENDS ${content_files} ${CMAKE_SOURCE_DIR}/scripts/web/subset-fonts
  COMMENT "Cutting the fonts down to the characters the content uses")
add_custom_target(web_fonts DEPENDS ${fonts})
add_dependencies(tovara web_fonts)

# Code that runs once, at start-up (reading and registering the content), is
# made small rather than fast: it is a fifth of the game's code and a frame
# never runs it. (Made small, the whole game would take twice the time per frame.)
option(TOVARA_WEB_SMALL_START_UP "Optimise the code that only runs at start-up for size" ON)
set(small -Os)
if(NOT TOVARA_WEB_SMALL_START_UP)
  set(small -O3)
endif()
set(start_up_sources
  ${CMAKE_SOURCE_DIR}/game/Data/Registry/ContentRules.cpp ${CMAKE_SOURCE_DIR}/game/Data/Registry/EngineTypes.cpp
  ${CMAKE_SOURCE_DIR}/game/Data/Registry/GameContent.cpp ${CMAKE_SOURCE_DIR}/game/Data/Registry/GameDatabase.cpp
  ${CMAKE_SOURCE_DIR}/game/Data/Registry/GameRegistry.cpp ${CMAKE_SOURCE_DIR}/game/Data/Registry/GameTypes.cpp
  ${CMAKE_SOURCE_DIR}/game/UI/UIRegistry.cpp)
set_source_files_properties(${start_up_sources} DIRECTORY ${CMAKE_SOURCE_DIR}/game PROPERTIES COMPILE_OPTIONS ${small})
set(content_dir ${CMAKE_SOURCE_DIR}/engine/content)
set_source_files_properties(${content_dir}/TreeCompiler.cpp ${content_dir}/TemplateLibrary.cpp
  ${content_dir}/RecordLoader.cpp ${content_dir}/ContentChecker.cpp ${content_dir}/ContentErrors.cpp
  ${content_dir}/JsonPath.cpp ${content_dir}/FieldInspector.cpp ${content_dir}/AssetDatabase.cpp
  DIRECTORY ${content_dir} PROPERTIES COMPILE_OPTIONS ${small})
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/sdl/Inspector.cpp DIRECTORY ${CMAKE_SOURCE_DIR}/platform
  PROPERTIES COMPILE_OPTIONS ${small})  # a developer's tool, drawn only while open
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/tovara/CommandLine.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tovara/DeveloperTools.cpp
  PROPERTIES COMPILE_OPTIONS ${small})

# The desktop build's tools (`make web` builds them first): its game checks
# the content whole here, so that a page with broken content is never made
# and the page itself only reads it; its baker makes the glyphs and pictures
# with the cut fonts, so that their keys match the fonts the page reads.
set(TOVARA_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The desktop build whose tools the web build runs")
set(native_game ${TOVARA_NATIVE_BUILD}/app/tovara)
set(native_baker ${TOVARA_NATIVE_BUILD}/app/tovara-bake)
set(content_stamp ${CMAKE_BINARY_DIR}/content-checked.stamp)
add_custom_command(OUTPUT ${content_stamp}
  COMMAND ${native_game} --check-content ${CMAKE_SOURCE_DIR}/content
  COMMAND ${CMAKE_COMMAND} -E touch ${content_stamp}
  DEPENDS ${content_files} ${native_game}
  COMMENT "Checking the content whole" VERBATIM)
add_custom_target(web_content_check DEPENDS ${content_stamp})
add_dependencies(tovara web_content_check)
target_compile_definitions(tovara_app PRIVATE TOVARA_CONTENT_CHECKED_AT_BUILD)

set(baked_dir ${CMAKE_BINARY_DIR}/baked)
set(baked_files ${baked_dir}/glyphs.bin ${baked_dir}/pictures.bin)
add_custom_command(OUTPUT ${baked_files}
  COMMAND ${native_baker} ${baked_dir} ${fonts_dir}
  DEPENDS ${fonts} ${native_baker}
  COMMENT "Baking the glyphs and pictures with the cut fonts" VERBATIM)
add_custom_target(web_baked DEPENDS ${baked_files})
add_dependencies(tovara web_baked)

# The icons at the sizes phones ask for, painted by the game's own picture code.
set(icon_files ${site}/icon-192.png ${site}/icon-512.png ${site}/apple-touch-icon.png)
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${native_baker} --icons ${site}
  DEPENDS ${native_baker}
  COMMENT "Painting the icons" VERBATIM)
add_custom_target(web_icons DEPENDS ${icon_files})
add_dependencies(tovara web_icons)

# "SHELL:" keeps CMake from merging the repeated --preload-file flags.
set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
# Packed, the baked files add about 0.23 MB (gzip) to a first visit, which
# would take it over its budget of 1.2 MB, so by default the page makes its
# glyphs and pictures as they are first drawn.
option(TOVARA_WEB_PACK_BAKED "Pack the baked glyphs and pictures into the page at /baked" OFF)
if(TOVARA_WEB_PACK_BAKED)
  list(APPEND preload "SHELL:--preload-file ${baked_dir}@/baked")
endif()
foreach(font IN LISTS font_files)
  list(APPEND preload "SHELL:--preload-file ${fonts_dir}/${font}@/usr/share/fonts/truetype/dejavu/${font}")
endforeach()

target_link_options(tovara PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json"
  --shell-file ${web_dir}/shell.html
  ${preload})
set_property(TARGET tovara APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html ${web_dir}/sw.js ${web_dir}/manifest.webmanifest
  ${fonts} ${content_files} ${baked_files})

# The files beside the page, and the service worker with this build's id in
# it, so that a new build replaces the cached one as a whole.
add_custom_command(TARGET tovara POST_BUILD
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/finish-site ${web_dir} ${site}
  COMMENT "Adding the manifest and service worker")
