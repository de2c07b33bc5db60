# The web edition's SDL2 family: the static libraries scripts/sdl-family.sh
# built from Debian's sources, found through TB_WEB_PREFIX. Emscripten's own
# stand-in SDL2 configuration would switch on its downloading port, so each
# package is looked up in that prefix alone.
set(TB_WEB_PREFIX "" CACHE PATH "Where scripts/sdl-family.sh web installed the SDL2 family")
set(TB_NATIVE_DATA "" CACHE PATH "The data/ folder of a desktop build, packed for the browser")
if(NOT TB_WEB_PREFIX OR NOT EXISTS "${TB_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "TB_WEB_PREFIX must name the prefix printed by scripts/sdl-family.sh web")
endif()
if(NOT TB_NATIVE_DATA OR NOT EXISTS "${TB_NATIVE_DATA}/sprites.tbl")
  message(FATAL_ERROR "TB_NATIVE_DATA must name a desktop build's data/ folder (scripts/web.sh builds one)")
endif()

set(SDL2_DIR "${TB_WEB_PREFIX}/lib/cmake/SDL2")
set(SDL2_image_DIR "${TB_WEB_PREFIX}/lib/cmake/SDL2_image")
set(SDL2_mixer_DIR "${TB_WEB_PREFIX}/lib/cmake/SDL2_mixer")
set(SDL2_ttf_DIR "${TB_WEB_PREFIX}/lib/cmake/SDL2_ttf")
# SDL2_image's configuration asks for libjpeg and libpng even when, as here,
# its built-in stb decoders read the pictures; its library links neither.
foreach(dep JPEG PNG)
  if(NOT TARGET ${dep}::${dep})
    add_library(${dep}::${dep} INTERFACE IMPORTED)
  endif()
endforeach()
# SDL2_ttf's configuration finds FreeType through CMake's FindFreetype.
set(FREETYPE_LIBRARY "${TB_WEB_PREFIX}/lib/libfreetype.a")
set(FREETYPE_INCLUDE_DIR_ft2build "${TB_WEB_PREFIX}/include/freetype2")
set(FREETYPE_INCLUDE_DIR_freetype2 "${TB_WEB_PREFIX}/include/freetype2")
foreach(pkg SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${pkg} CONFIG REQUIRED NO_DEFAULT_PATH PATHS "${${pkg}_DIR}")
endforeach()
set(TB_SDL_LIBRARIES
  SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2_image::SDL2_image-static
  SDL2::SDL2-static)

# The floating-point <charconv> of the desktop's standard library, for every
# source (engine/web/charconv_std.h).
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/engine/web/charconv_std.h")
# Emscripten's JavaScript optimiser needs acorn, which Debian installs where
# Node does not look by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
