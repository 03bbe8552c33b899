# Run by CPack after each package is made (CPACK_POST_BUILD_SCRIPTS), before
# it is copied to the packages folder with its checksum.
#
# The ZIP is packed again from the staging folder with Info-ZIP: entries in
# name order, no extra fields (owners, access and change times), DOS times in
# UTC, so that it depends on the files alone. Once both packages are there,
# the manifests for winget and Scoop are written beside them.
set(packageName ${CPACK_PACKAGE_FILE_NAME})
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    get_filename_component(stagingTop ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
    file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${stagingTop} ${stagingTop}/${packageName}/*)
    list(SORT entries)
    file(REMOVE ${package})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C zip -q -X -D -9 ${package} ${entries}
      WORKING_DIRECTORY ${stagingTop} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

# Each package as it will lie in the packages folder: the one just made, or
# the one made before it in this run.
set(packagesReady ON)
foreach(kind zip exe)
  set(path ${CPACK_OUTPUT_FILE_PREFIX}/${packageName}.${kind})
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.${kind}$")
      set(path ${package})
    endif()
  endforeach()
  if(EXISTS ${path})
    file(SHA256 ${path} CURVELLO_${kind}_SHA256)
  else()
    set(packagesReady OFF)
  endif()
endforeach()
if(packagesReady)
  include(${CMAKE_CURRENT_LIST_DIR}/ReleaseManifests.cmake)
  curvello_write_manifests(${CPACK_OUTPUT_FILE_PREFIX}/manifests)
endif()
