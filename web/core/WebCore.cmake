# The web host's browser-free part: storage, host methods and canvas rules. The
# browser build links it; the native tests build it too (tests/web).
set(WOOF_WEB_CORE_SOURCES
  ${CMAKE_SOURCE_DIR}/web/core/WebStorage.cpp
  ${CMAKE_SOURCE_DIR}/web/core/WebHostServices.cpp
  ${CMAKE_SOURCE_DIR}/web/core/WebScreen.cpp)
add_library(web_core STATIC ${WOOF_WEB_CORE_SOURCES})
target_include_directories(web_core PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(web_core SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(web_core PUBLIC game engine PkgConfig::JSONCPP)
