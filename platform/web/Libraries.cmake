# The libraries of a browser build: the header-only ones staged apart from
# the system's include folder (whose C headers would shadow emscripten's),
# and SDL2, SDL2_mixer and Dear ImGui as built by scripts/install-web-deps.
# They get the target names the desktop build finds, so that the rest of
# the build reads the same on both.
set(TOVARA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "Where scripts/install-web-deps built the libraries")
set(web_prefix "${TOVARA_WEB_DEPS}/prefix")
if(NOT EXISTS "${web_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser build of SDL2 in ${web_prefix}: run scripts/install-web-deps ${TOVARA_WEB_DEPS}")
endif()

set(staged "${CMAKE_BINARY_DIR}/staged-include")
foreach(dir IN ITEMS nlohmann glm stb)
  if(NOT EXISTS "${staged}/${dir}")
    file(COPY "/usr/include/${dir}" DESTINATION "${staged}")
  endif()
endforeach()

function(web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEPENDS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS};${ARG_DEPENDS}")
endfunction()

web_library(nlohmann_json::nlohmann_json INCLUDES "${staged}")
web_library(glm::glm INCLUDES "${staged}")
web_library(SDL2::SDL2 INCLUDES "${web_prefix}/include/SDL2" LIBS "${web_prefix}/lib/libSDL2.a")
web_library(SDL2_mixer::SDL2_mixer INCLUDES "${web_prefix}/include/SDL2" LIBS "${web_prefix}/lib/libSDL2_mixer.a" DEPENDS SDL2::SDL2)
web_library(PkgConfig::EPOXY)  # GL comes from the browser
web_library(Threads::Threads)  # no threads in the browser build: work runs on the page's thread
web_library(PkgConfig::IMGUI INCLUDES "${web_prefix}/include/imgui" LIBS "${web_prefix}/lib/libimgui.a" DEPENDS SDL2::SDL2)
web_library(PkgConfig::STB INCLUDES "${staged}/stb")
set(TOVARA_STB_INCLUDE "${staged}/stb" PARENT_SCOPE)
set(TOVARA_IMGUI_INCLUDE "${web_prefix}/include/imgui" PARENT_SCOPE)

# No threads in this build: the engine runs what it would start on a thread
# of its own when it is needed instead.
add_compile_definitions(TOVARA_NO_THREADS)
# Exceptions are caught: a damaged save or content file is reported, not fatal.
# WebAssembly's own exceptions cost nothing where none is thrown; the older
# form routes every call that may throw through the page's script, which
# makes the code larger and slower.
option(TOVARA_WEB_WASM_EXCEPTIONS "Catch exceptions with WebAssembly's own (else through JavaScript)" ON)
if(TOVARA_WEB_WASM_EXCEPTIONS)
  set(exceptions -fwasm-exceptions)
else()
  set(exceptions -fexceptions)
endif()
add_compile_options(${exceptions})
# This clang finds the coroutine library under std::experimental (see
# engine/routine/Coroutine.h) and says so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(${exceptions})
