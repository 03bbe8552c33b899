# The NSIS template of the 64-bit installer: CPack's own, with the 64-bit
# registry view taken at the start of the installer's and the uninstaller's
# .onInit, so that the uninstall entry and the installer's records lie where
# Windows and a 64-bit program see them, and with the folder of an earlier
# install read from there (InstallDirRegKey reads the 32-bit view only). A
# folder given with /D= is kept.
function(curvello_nsis64_template folder)
  set(template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
  file(READ ${template} text)
  set(defaultFolder "@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@")
  string(CONCAT installerStart
    "Function .onInit\n"
    "  SetRegView 64\n"
    "  StrCmp \"$INSTDIR\" \"${defaultFolder}\" 0 curvello_folder_given\n"
    "  ReadRegStr $0 HKLM \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\" \"\"\n"
    "  StrCmp $0 \"\" +2\n"
    "  StrCpy $INSTDIR $0\n"
    "curvello_folder_given:\n")
  foreach(function IN ITEMS "Function .onInit\n" "Function un.onInit\n")
    string(FIND "${text}" "${function}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${template} has no ${function}")
    endif()
  endforeach()
  string(REPLACE "Function .onInit\n" "${installerStart}" text "${text}")
  string(REPLACE "Function un.onInit\n" "Function un.onInit\n  SetRegView 64\n" text "${text}")
  file(WRITE ${folder}/NSIS.template.in "${text}")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
endfunction()
