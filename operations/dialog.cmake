# The value entry dialog, part of the window target. Included from
# ui/CMakeLists.txt.
target_sources(rivo_window PRIVATE ${PROJECT_SOURCE_DIR}/operations/DataSetDialog.cpp)
