# The bathroom's skeletons: assets/spine/{Door,TuShui,YaShua} -> Spine/<dir>/<name>.*
# (the toilet's stall door, the spit splashing into the sink, the electric toothbrush).
include(${CMAKE_SOURCE_DIR}/cmake/Skeleton.cmake)
woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/Door skeleton)
woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/TuShui tushui)
woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/YaShua yashua)
