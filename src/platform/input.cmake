# Hotkey, synthesized keys, clipboard and program start: interfaces here, X11 below.
target_sources(velta_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OwnWindowLookup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11/ClipboardPlumbing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11/DetachedProgramLauncher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11/X11Clipboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11/X11HotkeyGrabber.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11/X11InputPlatform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11/X11KeyMap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11/X11KeySynthesizer.cpp
)
