# Content of the minigame area that lives under SmallGame/ rather than Spine/: the
# result's skeletons, written to SmallGame/Common/ShengLi/NAME.json + NAME.atlas + NAME.png.
include(${CMAKE_SOURCE_DIR}/cmake/Skeleton.cmake)

# woof_add_skeleton_to(<DIR> <NAME> <OUT_DIR>): woof_add_skeleton with the output folder
# given (relative to build/Resources) instead of Spine/<basename of DIR>.
function(woof_add_skeleton_to DIR NAME OUT_DIR)
  woof_add_packed_sheet(spine ${DIR}/parts ${OUT_DIR}/${NAME} ${ARGN})
  set(json ${WOOF_RESOURCES_DIR}/${OUT_DIR}/${NAME}.json)
  file(GLOB parts CONFIGURE_DEPENDS ${DIR}/parts/*.svg)
  file(GLOB tool_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/skeleton/*.py)
  add_custom_command(
    OUTPUT ${json}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WOOF_RESOURCES_DIR}/${OUT_DIR}
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/skeleton/make_skeleton.py
            ${DIR}/rig.py ${json} --parts ${DIR}/parts
    DEPENDS ${DIR}/rig.py ${parts} ${tool_sources}
    COMMENT "Rigging ${OUT_DIR}/${NAME}.json"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "content_skeleton_${OUT_DIR}_${NAME}" target)
  add_custom_target(${target} DEPENDS ${json})
  string(MAKE_C_IDENTIFIER "content_${OUT_DIR}/${NAME}" atlas_target)
  if(TARGET ${atlas_target})
    add_dependencies(${target} ${atlas_target})
  endif()
  add_dependencies(content ${target})
endfunction()

foreach(name IN ITEMS gameshengli wenzi)
  if(EXISTS ${WOOF_ASSETS_DIR}/smallgame/ShengLi/${name}/rig.py)
    woof_add_skeleton_to(${WOOF_ASSETS_DIR}/smallgame/ShengLi/${name} ${name} SmallGame/Common/ShengLi)
  endif()
endforeach()
