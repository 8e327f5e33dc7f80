# The splash and its pause.
target_sources(velta_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Unit2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit2.h
  ${CMAKE_CURRENT_LIST_DIR}/PauseWithMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PauseWithMessages.h)
