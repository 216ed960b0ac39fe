# Skeletons made with the rig tool (docs/skeleton-authoring.md):
#
#   woof_add_skeleton(<DIR> <NAME> [extra woof_pack options])
#
# packs <DIR>/parts/*.svg into Spine/<basename of DIR>/<NAME>.png + <NAME>.atlas and
# runs <DIR>/rig.py through tools/skeleton/make_skeleton.py into <NAME>.json, all
# under build/Resources. Rebuilt when the rig, a part or the tool changes.
include_guard(GLOBAL)

# woof_skeleton_preview: frames of an animation side by side in one PNG, drawn by the
# game's runtime (docs/skeleton-authoring.md). Built on demand, not with `content`.
add_executable(woof_skeleton_preview EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/skeleton/preview.cpp)
target_link_libraries(woof_skeleton_preview PRIVATE engine)

function(woof_add_skeleton DIR NAME)
  get_filename_component(skeleton ${DIR} NAME)
  woof_add_spine_atlas(${DIR} ${NAME} ${ARGN})

  set(out_dir ${WOOF_RESOURCES_DIR}/Spine/${skeleton})
  set(json ${out_dir}/${NAME}.json)
  file(GLOB parts CONFIGURE_DEPENDS ${DIR}/parts/*.svg)
  file(GLOB tool_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/skeleton/*.py)
  add_custom_command(
    OUTPUT ${json}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/skeleton/make_skeleton.py
            ${DIR}/rig.py ${json} --parts ${DIR}/parts
    DEPENDS ${DIR}/rig.py ${parts} ${tool_sources}
    COMMENT "Rigging Spine/${skeleton}/${NAME}.json"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "content_skeleton_${skeleton}_${NAME}" target)
  add_custom_target(${target} DEPENDS ${json})
  # Building the skeleton builds its atlas too.
  string(MAKE_C_IDENTIFIER "content_Spine/${skeleton}/${NAME}" atlas_target)
  if(TARGET ${atlas_target})
    add_dependencies(${target} ${atlas_target})
  endif()
  add_dependencies(content ${target})
endfunction()

# Test fixtures: every rig file of RIG_DIR written by the authoring tool in each of the
# listed format versions, as OUT_DIR/<rig>-<version>.json, by the target TARGET.
function(woof_skeleton_fixtures TARGET RIG_DIR OUT_DIR)
  file(GLOB rigs CONFIGURE_DEPENDS ${RIG_DIR}/*.py)
  file(GLOB tool_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/skeleton/*.py)
  set(outputs)
  foreach(rig ${rigs})
    get_filename_component(name ${rig} NAME_WE)
    foreach(version ${ARGN})
      set(json ${OUT_DIR}/${name}-${version}.json)
      add_custom_command(
        OUTPUT ${json}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${OUT_DIR}
        COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/skeleton/make_skeleton.py
                ${rig} ${json} --parts ${RIG_DIR}/parts --version ${version}
        DEPENDS ${rig} ${tool_sources}
        VERBATIM)
      list(APPEND outputs ${json})
    endforeach()
  endforeach()
  add_custom_target(${TARGET} DEPENDS ${outputs})
endfunction()
