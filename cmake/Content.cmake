# Builds build/Resources: the hand-written Resources/ tree merged with what the
# tools make from assets/.
file(GLOB_RECURSE WOOF_HANDWRITTEN_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Resources/*)
set(WOOF_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content-handwritten.stamp)
add_custom_command(
  OUTPUT ${WOOF_CONTENT_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WOOF_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Resources ${WOOF_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WOOF_CONTENT_STAMP}
  DEPENDS ${WOOF_HANDWRITTEN_RESOURCES}
  COMMENT "Copying hand-written resources")
add_custom_target(content ALL DEPENDS ${WOOF_CONTENT_STAMP})
