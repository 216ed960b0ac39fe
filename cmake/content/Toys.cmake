# The living room's toys: assets/spine/{LaoShu,YouLing,BianPao} -> Spine/<dir>/<name>.*
# (the wind-up mouse, the jack-in-the-box ghost, the party firecracker).
include(${CMAKE_SOURCE_DIR}/cmake/Skeleton.cmake)
woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/LaoShu laoshu)
woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/YouLing youling)
woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/BianPao bianpao)
