# Run by CPack after it has installed the files into a package's staging
# folder and before it packs them (CPACK_PRE_BUILD_SCRIPTS). The programs are
# signed when tools/package.sh was given a certificate; then every file and
# folder gets the source's time and a fixed mode, so that the packages do not
# depend on when, where or by whom they were built.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
curvello_source_date_epoch(${CPACK_CURVELLO_SOURCE_DIR} epoch)

set(staging ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
file(GLOB_RECURSE files LIST_DIRECTORIES false ${staging}/*)
file(GLOB_RECURSE folders LIST_DIRECTORIES true ${staging}/*)
list(REMOVE_ITEM folders ${files})

if(DEFINED ENV{CURVELLO_SIGN_CERTIFICATE} AND NOT "$ENV{CURVELLO_SIGN_CERTIFICATE}" STREQUAL "")
  foreach(file IN LISTS files)
    if(file MATCHES "\\.exe$")
      execute_process(COMMAND bash ${CPACK_CURVELLO_SIGN} ${file} RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "Signing ${file} failed.")
      endif()
    endif()
  endforeach()
  message(STATUS "${CPACK_GENERATOR}: the programs are signed.")
else()
  message(STATUS "${CPACK_GENERATOR}: not signed (no certificate; tools/package.sh --sign FILE.pfx signs).")
endif()

if(files)
  file(CHMOD ${files} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
file(CHMOD ${staging} ${folders} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
execute_process(COMMAND touch -h -d @${epoch} ${staging} ${folders} ${files} COMMAND_ERROR_IS_FATAL ANY)
