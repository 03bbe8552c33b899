# GoogleTest from the sources Debian ships, so that the same version builds
# natively and with MinGW.
set(CURVELLO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
if(WIN32)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${CURVELLO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# curvello_add_test(NAME source... LIBRARIES lib...): a GoogleTest program run by ctest
# (under Wine in the Windows build, through CMAKE_CROSSCOMPILING_EMULATOR). With
# CURVELLO_LEAN_TESTS the program is built, and tests/LeanTests.cmake runs the
# rows of it that it picks.
function(curvello_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main)
  if(NOT CURVELLO_LEAN_TESTS)
    add_test(NAME ${name} COMMAND ${name})
  endif()
endfunction()
