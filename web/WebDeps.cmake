# The libraries of the browser build, from the prefix web/deps.sh fills with
# Debian's sources built for the web. They get the names the desktop build's
# pkg-config targets have, so the engine and the game link them unchanged.
set(WOOF_WEB_DEPS "" CACHE PATH "The prefix web/deps.sh built (BUILD/deps/prefix)")
if(NOT WOOF_WEB_DEPS OR NOT EXISTS ${WOOF_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "WOOF_WEB_DEPS must name the prefix web/deps.sh built; run bash scripts/web.sh")
endif()

function(woof_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs ${WOOF_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

# SDL2 with its image, mixer and TrueType libraries (and the FreeType the last needs).
woof_web_library(PkgConfig::SDL2
  LIBS SDL2_ttf SDL2_mixer SDL2_image SDL2 freetype
  INCLUDES ${WOOF_WEB_DEPS}/include/SDL2 ${WOOF_WEB_DEPS}/include)
woof_web_library(PkgConfig::JSONCPP LIBS jsoncpp INCLUDES ${WOOF_WEB_DEPS}/include)
woof_web_library(PkgConfig::PUGIXML LIBS pugixml INCLUDES ${WOOF_WEB_DEPS}/include)
# No fontconfig in a browser: the engine takes the game font from the resources.
woof_web_library(PkgConfig::FONTCONFIG DEFINES WOOF_NO_FONTCONFIG=1)
set(STB_INCLUDE_DIR ${WOOF_WEB_DEPS}/include/stb)
