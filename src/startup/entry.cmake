# Program entry, single-instance guard, application object, bootstrap.
target_sources(velta_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Unit5.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Unit5.h
    ${CMAKE_CURRENT_LIST_DIR}/VeltaApplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VeltaApplication.h
    ${CMAKE_CURRENT_LIST_DIR}/only_velta.cpp
    ${CMAKE_CURRENT_LIST_DIR}/only_velta.h)

# The build folder is a program folder: velta beside vorez.bts, img/ and help.htm.
add_executable(velta ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(velta PRIVATE velta_app)
set_target_properties(velta PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
