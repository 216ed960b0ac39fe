# The dog: assets/spine/Dog/parts/*.svg -> Spine/Dog/dog.png + dog.atlas, and the rig
# assets/spine/Dog/rig.py -> Spine/Dog/dog.json (bones, slots, skin, acts). The rig goes
# through the skeleton authoring tool; on its own the rig script writes the same JSON.
set(WOOF_DOG_DIR ${WOOF_ASSETS_DIR}/spine/Dog)
set(WOOF_DOG_SOURCES ${WOOF_DOG_DIR}/rig.py ${WOOF_DOG_DIR}/dogart.py
    ${WOOF_ASSETS_DIR}/sheets/SpineSkin/skins.py)

if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/Skeleton.cmake
   AND EXISTS ${CMAKE_SOURCE_DIR}/tools/skeleton/make_skeleton.py)
  include(${CMAKE_SOURCE_DIR}/cmake/Skeleton.cmake)
  woof_add_skeleton(${WOOF_DOG_DIR} dog)
  # The rig reads the part and outfit scripts too.
  add_custom_command(OUTPUT ${WOOF_RESOURCES_DIR}/Spine/Dog/dog.json APPEND
                     DEPENDS ${WOOF_DOG_SOURCES})
else()
  woof_add_spine_atlas(${WOOF_DOG_DIR} dog)
  set(WOOF_DOG_JSON ${WOOF_RESOURCES_DIR}/Spine/Dog/dog.json)
  add_custom_command(
    OUTPUT ${WOOF_DOG_JSON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WOOF_RESOURCES_DIR}/Spine/Dog
    COMMAND ${Python3_EXECUTABLE} -B ${WOOF_DOG_DIR}/rig.py ${WOOF_DOG_JSON}
    DEPENDS ${WOOF_DOG_SOURCES}
    COMMENT "Rigging Spine/Dog/dog.json"
    VERBATIM)
  add_custom_target(content_dog_json DEPENDS ${WOOF_DOG_JSON})
  add_dependencies(content content_dog_json)
endif()
