# Always-on-top band, keyboard layout name, single-instance lock.
target_sources(velta_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/InstanceLock.h
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowStacking.h
    ${CMAKE_CURRENT_LIST_DIR}/posix/InstanceLock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11/X11KeyboardLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11/X11WindowStacking.cpp)
