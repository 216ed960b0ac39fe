# The sample skeleton shown by the desktop demo: assets/spine/Sample -> Spine/Sample/sample.*
include(${CMAKE_SOURCE_DIR}/cmake/Skeleton.cmake)
woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/Sample sample)
