# The entrance skeletons of the video-gift and rating dialogs:
# assets/spine/JiangLi -> Spine/JiangLi/jiangli.*, assets/spine/Rate -> Spine/Rate/pingfen.*
include(${CMAKE_SOURCE_DIR}/cmake/Skeleton.cmake)
woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/JiangLi jiangli)
woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/Rate pingfen)
