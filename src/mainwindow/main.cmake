# The main window with its word list, menus and notification-area icon.
target_sources(velta_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/InputBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputBox.h
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardRemap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardRemap.h
    ${CMAKE_CURRENT_LIST_DIR}/MainFormUi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFormUi.h
    ${CMAKE_CURRENT_LIST_DIR}/MainMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainMenu.h
    ${CMAKE_CURRENT_LIST_DIR}/MenuPictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuPictures.h
    ${CMAKE_CURRENT_LIST_DIR}/NotificationIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationIcon.h
    ${CMAKE_CURRENT_LIST_DIR}/OneShotTimer.h
    ${CMAKE_CURRENT_LIST_DIR}/WordGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WordGrid.h
    ${CMAKE_CURRENT_LIST_DIR}/WordListModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WordListModel.h
    ${CMAKE_CURRENT_LIST_DIR}/dictionar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dictionar.h)
