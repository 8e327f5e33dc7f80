# Fails the build when a file of src/ or tools/ outside src/platform/x11/ includes an
# X11 or XCB header: the window system stays behind the platform layer. The folder of each
# window system holds its own code only: src/platform/x11/ includes nothing from wayland/ or
# portal/ (platform/WindowSystemChoice.cpp chooses between them).
file(GLOB_RECURSE sources ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "/src/platform/x11/")
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/(wayland|portal)/")
    if(lines)
      list(APPEND offenders "${source} (includes another window system's folder)")
    endif()
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](X11|xcb)/")
  if(lines)
    list(APPEND offenders ${source})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "Window-system headers out of their folder:\n  ${listed}")
endif()
