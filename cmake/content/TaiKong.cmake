# The space flight minigame's backgrounds, opened by path under SmallGame/TaiKong/:
# assets/smallgame/TaiKong/NAME.svg -> SmallGame/TaiKong/NAME.jpg at the SVG's size.
file(GLOB taikong_backgrounds CONFIGURE_DEPENDS ${WOOF_ASSETS_DIR}/smallgame/TaiKong/*.svg)
set(taikong_outputs)
foreach(src IN LISTS taikong_backgrounds)
  get_filename_component(name ${src} NAME_WE)
  set(out ${WOOF_RESOURCES_DIR}/SmallGame/TaiKong/${name}.jpg)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WOOF_RESOURCES_DIR}/SmallGame/TaiKong
    COMMAND $<TARGET_FILE:woof_image> --converter ${WOOF_RSVG_CONVERT} --quality 90 ${src} ${out}
    DEPENDS ${src} woof_image
    COMMENT "Drawing SmallGame/TaiKong/${name}.jpg"
    VERBATIM)
  list(APPEND taikong_outputs ${out})
endforeach()
if(taikong_outputs)
  set_property(GLOBAL APPEND PROPERTY WOOF_GENERATED_RESOURCES ${taikong_outputs})
  add_custom_target(content_taikong_backgrounds DEPENDS ${taikong_outputs})
  add_dependencies(content content_taikong_backgrounds)
endif()
