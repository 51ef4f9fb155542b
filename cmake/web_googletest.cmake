# GoogleTest for a web build: compiled from Debian's sources with the same
# compiler as the tests (there is no prebuilt wasm library), without threads.
set(QUARTET_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the web build")
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUARTET_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
