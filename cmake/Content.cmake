# Builds build/Resources: the hand-written Resources/ tree merged with what the
# tools in tools/ make from assets/. Every generated file is its own build step,
# so Ninja runs them in parallel and rebuilds only what changed.
# Conventions are in docs/content-pipeline.md.

file(GLOB_RECURSE WOOF_HANDWRITTEN_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Resources/*)
set(WOOF_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content-handwritten.stamp)
add_custom_command(
  OUTPUT ${WOOF_CONTENT_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WOOF_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Resources ${WOOF_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WOOF_CONTENT_STAMP}
  DEPENDS ${WOOF_HANDWRITTEN_RESOURCES}
  COMMENT "Copying hand-written resources")

add_subdirectory(${CMAKE_SOURCE_DIR}/tools ${CMAKE_BINARY_DIR}/tools)

find_program(WOOF_RSVG_CONVERT rsvg-convert)
find_program(WOOF_SOX sox)
find_program(WOOF_FC_MATCH fc-match)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(NOT WOOF_RSVG_CONVERT OR NOT WOOF_SOX OR NOT WOOF_FC_MATCH)
  message(FATAL_ERROR "The content tools need rsvg-convert, sox and fc-match: "
    "apt-get install librsvg2-bin sox libsox-fmt-all fontconfig fonts-quicksand fonts-dejavu-core")
endif()

set(WOOF_ASSETS_DIR ${CMAKE_SOURCE_DIR}/assets)
set(WOOF_CONTENT_OUTPUTS)

# Extra command-line options for a tool may sit in a file beside the source
# (OPTIONS_FILE: one or more lines of options, '#' lines ignored).
function(woof_read_options OPTIONS_FILE OUT_VAR)
  set(opts)
  if(EXISTS ${OPTIONS_FILE})
    file(STRINGS ${OPTIONS_FILE} lines REGEX "^[^#]")
    foreach(line IN LISTS lines)
      separate_arguments(words UNIX_COMMAND "${line}")
      list(APPEND opts ${words})
    endforeach()
  endif()
  set(${OUT_VAR} ${opts} PARENT_SCOPE)
endfunction()

# Packs a folder of SVG (or PNG) pictures into OUT_BASE.png plus OUT_BASE.plist
# (FORMAT plist) or OUT_BASE.atlas (FORMAT spine). OUT_BASE is relative to
# build/Resources, e.g. "Images/CommonUI" or "Spine/Dog/dog". Extra woof_pack
# options may follow (e.g. --scale 0.5); DIR/pack.options is read as well.
function(woof_add_packed_sheet FORMAT DIR OUT_BASE)
  # The files are named on the command line, so adding or removing one
  # rebuilds the sheet.
  file(GLOB pictures CONFIGURE_DEPENDS ${DIR}/*.svg ${DIR}/*.png)
  list(SORT pictures)
  if(NOT pictures)
    # A folder being filled (git never brings an empty one) is skipped, not fatal.
    message(WARNING "${DIR} holds no .svg or .png pictures yet: skipped")
    return()
  endif()
  woof_read_options(${DIR}/pack.options opts)
  set(data_ext plist)
  if(FORMAT STREQUAL "spine")
    set(data_ext atlas)
  endif()
  set(out ${WOOF_RESOURCES_DIR}/${OUT_BASE})
  get_filename_component(out_dir ${out} DIRECTORY)
  set(deps ${pictures} woof_pack)
  if(EXISTS ${DIR}/pack.options)
    list(APPEND deps ${DIR}/pack.options)
  endif()
  add_custom_command(
    OUTPUT ${out}.png ${out}.${data_ext}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND $<TARGET_FILE:woof_pack> --format ${FORMAT} --output ${out}
            --converter ${WOOF_RSVG_CONVERT} ${opts} ${ARGN} ${pictures}
    DEPENDS ${deps}
    COMMENT "Packing ${OUT_BASE}.${data_ext}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY WOOF_GENERATED_RESOURCES ${out}.png ${out}.${data_ext})
  string(MAKE_C_IDENTIFIER "content_${OUT_BASE}" target)
  add_custom_target(${target} DEPENDS ${out}.png ${out}.${data_ext})
  add_dependencies(content ${target})
endfunction()

# The skeleton atlas step other content files call: DIR/parts/*.svg ->
# Spine/<DIR name>/NAME.png + NAME.atlas.
function(woof_add_spine_atlas DIR NAME)
  get_filename_component(skeleton ${DIR} NAME)
  woof_add_packed_sheet(spine ${DIR}/parts Spine/${skeleton}/${NAME} ${ARGN})
endfunction()

add_custom_target(content ALL DEPENDS ${WOOF_CONTENT_STAMP})

# Sheets: assets/sheets/NAME/*.svg -> Images/NAME.png + Images/NAME.plist,
# frames named after the files ("Button_Close.svg" -> "Button_Close.png").
file(GLOB sheet_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${WOOF_ASSETS_DIR}/sheets/*)
foreach(dir IN LISTS sheet_dirs)
  if(IS_DIRECTORY ${dir})
    get_filename_component(name ${dir} NAME)
    woof_add_packed_sheet(plist ${dir} Images/${name})
  endif()
endforeach()

# Loose pictures the game opens by path: assets/images/PATH.svg -> PATH.png.
file(GLOB_RECURSE loose_images CONFIGURE_DEPENDS RELATIVE ${WOOF_ASSETS_DIR}/images
  ${WOOF_ASSETS_DIR}/images/*.svg)
foreach(rel IN LISTS loose_images)
  string(REGEX REPLACE "\\.svg$" ".png" out_rel ${rel})
  set(src ${WOOF_ASSETS_DIR}/images/${rel})
  set(out ${WOOF_RESOURCES_DIR}/${out_rel})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND $<TARGET_FILE:woof_image> --converter ${WOOF_RSVG_CONVERT} ${src} ${out}
    DEPENDS ${src} woof_image
    COMMENT "Drawing ${out_rel}"
    VERBATIM)
  list(APPEND WOOF_CONTENT_OUTPUTS ${out})
endforeach()

# Backgrounds: assets/backgrounds/NAME.svg -> BGImages/NAME.jpg at the SVG's size.
file(GLOB backgrounds CONFIGURE_DEPENDS ${WOOF_ASSETS_DIR}/backgrounds/*.svg)
foreach(src IN LISTS backgrounds)
  get_filename_component(name ${src} NAME_WE)
  set(out ${WOOF_RESOURCES_DIR}/BGImages/${name}.jpg)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WOOF_RESOURCES_DIR}/BGImages
    COMMAND $<TARGET_FILE:woof_image> --converter ${WOOF_RSVG_CONVERT} --quality 90 ${src} ${out}
    DEPENDS ${src} woof_image
    COMMENT "Drawing BGImages/${name}.jpg"
    VERBATIM)
  list(APPEND WOOF_CONTENT_OUTPUTS ${out})
endforeach()

# Fonts: assets/fonts/NAME.json -> Fonts/NAME.fnt + NAME.png ("kind": "bmfont")
# or Fonts/NAME.png + NAME.plist ("kind": "charmap").
file(GLOB font_descs CONFIGURE_DEPENDS ${WOOF_ASSETS_DIR}/fonts/*.json)
foreach(src IN LISTS font_descs)
  get_filename_component(name ${src} NAME_WE)
  file(READ ${src} desc)
  string(JSON kind ERROR_VARIABLE json_error GET "${desc}" kind)
  if(json_error)
    set(kind bmfont)
  endif()
  set(out ${WOOF_RESOURCES_DIR}/Fonts/${name})
  if(kind STREQUAL "charmap")
    set(outs ${out}.png ${out}.plist)
  else()
    set(outs ${out}.png ${out}.fnt)
  endif()
  add_custom_command(
    OUTPUT ${outs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WOOF_RESOURCES_DIR}/Fonts
    COMMAND $<TARGET_FILE:woof_font> --output ${out} ${src}
    DEPENDS ${src} woof_font
    COMMENT "Rendering font Fonts/${name}"
    VERBATIM)
  list(APPEND WOOF_CONTENT_OUTPUTS ${outs})
endforeach()

# The words font for TTF text: the installed Quicksand Bold (DejaVu Sans Bold when
# it is missing), copied as Fonts/GameFont.ttf so the game needs no font lookup.
execute_process(COMMAND ${WOOF_FC_MATCH} -f "%{family}|%{file}" "Quicksand:bold"
  OUTPUT_VARIABLE words_font RESULT_VARIABLE fc_result)
if(NOT fc_result EQUAL 0 OR NOT words_font MATCHES "^Quicksand")
  execute_process(COMMAND ${WOOF_FC_MATCH} -f "%{family}|%{file}" "DejaVu Sans:bold"
    OUTPUT_VARIABLE words_font)
  message(WARNING "Quicksand is not installed (apt-get install fonts-quicksand); using ${words_font}")
endif()
string(REGEX REPLACE "^[^|]*\\|" "" words_font_file "${words_font}")
if(EXISTS "${words_font_file}")
  set(out ${WOOF_RESOURCES_DIR}/Fonts/GameFont.ttf)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WOOF_RESOURCES_DIR}/Fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${words_font_file} ${out}
    DEPENDS ${words_font_file}
    COMMENT "Copying the words font"
    VERBATIM)
  list(APPEND WOOF_CONTENT_OUTPUTS ${out})
else()
  message(FATAL_ERROR "No words font found: apt-get install fonts-quicksand fonts-dejavu-core")
endif()

# Sounds: assets/sounds/NAME.sox -> Sound/NAME.ogg (subfolders are kept).
file(GLOB_RECURSE sound_recipes CONFIGURE_DEPENDS RELATIVE ${WOOF_ASSETS_DIR}/sounds
  ${WOOF_ASSETS_DIR}/sounds/*.sox)
foreach(rel IN LISTS sound_recipes)
  string(REGEX REPLACE "\\.sox$" ".ogg" out_rel ${rel})
  set(src ${WOOF_ASSETS_DIR}/sounds/${rel})
  set(out ${WOOF_RESOURCES_DIR}/Sound/${out_rel})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/sound/make_sound.py
            --sox ${WOOF_SOX} ${src} ${out}
    DEPENDS ${src} ${CMAKE_SOURCE_DIR}/tools/sound/make_sound.py
    COMMENT "Synthesising Sound/${out_rel}"
    VERBATIM)
  list(APPEND WOOF_CONTENT_OUTPUTS ${out})
endforeach()

set_property(GLOBAL APPEND PROPERTY WOOF_GENERATED_RESOURCES ${WOOF_CONTENT_OUTPUTS})
add_custom_target(content_generated DEPENDS ${WOOF_CONTENT_OUTPUTS})
add_dependencies(content content_generated)

# Other content steps (skeleton JSON, ...) live in their own files here and may
# call woof_add_spine_atlas / woof_add_packed_sheet.
file(GLOB WOOF_CONTENT_EXTRA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/content/*.cmake)
foreach(extra IN LISTS WOOF_CONTENT_EXTRA)
  include(${extra})
endforeach()

# A file both written by hand and generated would be overwritten by the copy of
# Resources/, so such a clash stops the configuration.
get_property(generated GLOBAL PROPERTY WOOF_GENERATED_RESOURCES)
foreach(out IN LISTS generated)
  file(RELATIVE_PATH rel ${WOOF_RESOURCES_DIR} ${out})
  if(EXISTS ${CMAKE_SOURCE_DIR}/Resources/${rel})
    message(FATAL_ERROR "Resources/${rel} is hand-written but also generated from assets/; keep one")
  endif()
endforeach()
