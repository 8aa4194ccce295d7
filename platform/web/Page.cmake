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

# "SHELL:" keeps CMake from merging the repeated --preload-file flags.
set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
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
set_property(TARGET tovara APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html ${fonts} ${content_files})

# The files beside the page, and the service worker with this build's id in
# it, so that a new build replaces the cached one as a whole.
add_custom_command(TARGET tovara POST_BUILD
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/finish-site ${web_dir} ${site}
  COMMENT "Adding the manifest, icons and service worker")
