# The operator's guide as one HTML file with its pictures inside it, made from
# docs/guide-ja.md by pandoc, for readers without a Markdown viewer: the
# Windows installer and ZIP, and the Debian package beside the Markdown.
# RIVO_GUIDE_HTML names the file; the target rivo-guide-html makes it.
find_program(RIVO_PANDOC pandoc REQUIRED)
set(RIVO_GUIDE_HTML ${CMAKE_BINARY_DIR}/docs/guide-ja.html)
set(rivo_guide ${PROJECT_SOURCE_DIR}/docs/guide-ja.md)
file(GLOB rivo_guide_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/screenshots/*.png)
# The guide's one level-1 heading becomes the page's title. Its pictures are
# named relative to docs/, where pandoc runs; one it cannot find is a warning,
# and a warning stops the build. The language is the page's (a variable, not
# metadata, which would have pandoc look for Japanese translations of its
# own terms that Debian's pandoc lacks).
add_custom_command(OUTPUT ${RIVO_GUIDE_HTML}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/docs
  COMMAND ${RIVO_PANDOC} --from=gfm --to=html5 --standalone --self-contained
    --shift-heading-level-by=-1 --variable=lang:ja --fail-if-warnings
    --css=${RIVO_PACKAGING_DIR}/guide.css
    --output=${RIVO_GUIDE_HTML} ${rivo_guide}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/docs
  DEPENDS ${rivo_guide} ${RIVO_PACKAGING_DIR}/guide.css ${rivo_guide_pictures}
  COMMENT "Making the operator's guide as HTML"
  VERBATIM)
add_custom_target(rivo-guide-html ALL DEPENDS ${RIVO_GUIDE_HTML})
