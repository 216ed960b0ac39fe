# Skeletons of the loading, title and hub screens and the celebration dialogs.
include(${CMAKE_SOURCE_DIR}/cmake/Skeleton.cmake)
foreach(pair IN ITEMS Start:logo Logo:logo FengMian:fengmian OnLineGift:liwuhe
                      Random4Icon:ui DialogTip:gameshengli Reward:wenzi LevelUp:wenzi)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 dir)
  list(GET pair 1 name)
  if(EXISTS ${WOOF_ASSETS_DIR}/spine/${dir}/rig.py)
    woof_add_skeleton(${WOOF_ASSETS_DIR}/spine/${dir} ${name})
  endif()
endforeach()
