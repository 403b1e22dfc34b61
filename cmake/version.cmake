# The version's release date, from its section in CHANGELOG.md ("## X.Y.Z - YYYY-MM-DD").
# A version without a section there is refused: every version says what it brought.
set(CM_CHANGELOG ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CM_CHANGELOG})
file(STRINGS ${CM_CHANGELOG} cm_release_heading REGEX "^## ${PROJECT_VERSION} - [0-9]+-[0-9]+-[0-9]+ *$")
if(NOT cm_release_heading)
  message(FATAL_ERROR "CHANGELOG.md has no section '## ${PROJECT_VERSION} - YYYY-MM-DD' for this version")
endif()
string(REGEX REPLACE "^## [^ ]+ - ([0-9-]+).*" "\\1" CM_RELEASE_DATE "${cm_release_heading}")
