# The translation pane with its RTF view, and the Info window.
target_sources(velta_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/uTradu2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uTradu2.h
  ${CMAKE_CURRENT_LIST_DIR}/RtfTextDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RtfTextDocument.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1.h)
