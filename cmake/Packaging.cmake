# The release packages of the Windows build: a portable ZIP and an NSIS
# installer, made by `cmake --build <tree> --target package`. They hold every
# program target there is, so they are set up at the end of the configuration,
# wherever those targets are added.

# Where the packages go, for the tests too; named after the programs' architecture.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CURVELLO_PACKAGE_SYSTEM win64)
else()
  set(CURVELLO_PACKAGE_SYSTEM win32)
endif()
set(CURVELLO_PACKAGE_FOLDER ${PROJECT_BINARY_DIR}/packages)
set(CURVELLO_PACKAGE_NAME "Curvello-${PROJECT_VERSION}-${CURVELLO_PACKAGE_SYSTEM}")
# The 64-bit tree's manifests list the 32-bit packages beside its own: the
# packages folder of a 32-bit tree built from the same commit (tools/package.sh
# gives it).
set(CURVELLO_X86_PACKAGES "" CACHE PATH "The 32-bit tree's packages folder, for the 64-bit tree's manifests")
# The table of the packed programs that the release tests read.
set(CURVELLO_RELEASE_FACTS ${PROJECT_BINARY_DIR}/tests/release/ReleasePrograms.h)
# The same for the release scripts: one line per program, its file name and
# where the build made it, separated by a tab.
set(CURVELLO_RELEASE_PROGRAM_LIST ${PROJECT_BINARY_DIR}/tests/release/ReleasePrograms.txt)

function(curvello_make_packages)
  # The programs in the packages, each with the name of its Start Menu shortcut:
  # the 32-bit packages hold both, the 64-bit ones curvello.exe alone.
  set(x86Programs curvello curvello16)
  set(x86Shortcuts "Curvello" "Curvello for Windows 3.1")
  set(CURVELLO_PROGRAMS "")
  set(CURVELLO_SHORTCUTS "")
  foreach(program shortcut IN ZIP_LISTS x86Programs x86Shortcuts)
    if(TARGET ${program})
      list(APPEND CURVELLO_PROGRAMS ${program})
      list(APPEND CURVELLO_SHORTCUTS ${shortcut})
    endif()
  endforeach()

  # Release builds of the programs without their symbol tables: half the size.
  # (Stripping when packing instead would give each package a copy of its own,
  # with a time stamp of its own.)
  foreach(program IN LISTS CURVELLO_PROGRAMS)
    target_link_options(${program} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
  endforeach()

  # What the packages need built, for tools/package.sh, which packs without
  # building the tests (CMAKE_SKIP_INSTALL_ALL_DEPENDENCY).
  add_custom_target(release_programs)
  add_dependencies(release_programs ${CURVELLO_PROGRAMS})

  # Everything at the top of the install folder, as Windows programs lie.
  install(TARGETS ${CURVELLO_PROGRAMS} RUNTIME DESTINATION .)

  # The README and the licence as text files that Notepad opens: CR LF lines.
  foreach(document README.md LICENSE.txt)
    file(READ ${PROJECT_SOURCE_DIR}/${document} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    get_filename_component(name ${document} NAME_WE)
    file(WRITE ${PROJECT_BINARY_DIR}/package/${name}.txt "${text}")
    install(FILES ${PROJECT_BINARY_DIR}/package/${name}.txt DESTINATION .)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${document})
  endforeach()

  set(CPACK_GENERATOR ZIP NSIS)
  # Values written into CPack's configuration as they are, quotes and backslashes too.
  set(CPACK_VERBATIM_VARIABLES ON)
  set(CPACK_PACKAGE_NAME "Curvello")
  set(CPACK_PACKAGE_VENDOR "Ferrowind")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Curvello, graphs of the trigonometric functions")
  set(CPACK_SYSTEM_NAME ${CURVELLO_PACKAGE_SYSTEM})
  set(CPACK_PACKAGE_FILE_NAME ${CURVELLO_PACKAGE_NAME})
  set(CPACK_OUTPUT_FILE_PREFIX ${CURVELLO_PACKAGE_FOLDER})
  set(CPACK_PACKAGE_INSTALL_DIRECTORY "Curvello")
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/package/LICENSE.txt)
  set(CPACK_PACKAGE_CHECKSUM SHA256)

  # The installer keeps its own records under a key of its own. Left alone, CPack
  # names that key after the install folder, Software\Ferrowind\Curvello, the
  # program's settings, and its uninstaller deletes it; in a per-user install
  # (context HKCU) that would take the user's settings with it.
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Curvello Install")

  # Reproducible packages: before packing, the programs are signed when a
  # certificate was given (tools/package.sh --sign), and the staged files get
  # the source's time and fixed modes; the ZIP is then packed again in a fixed
  # form, and the manifests are written beside the packages.
  set(CPACK_CURVELLO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
  set(CPACK_CURVELLO_SIGN ${PROJECT_SOURCE_DIR}/tools/sign.sh)
  set(CPACK_CURVELLO_PROGRAMS ${CURVELLO_PROGRAMS})
  set(CPACK_CURVELLO_SHORTCUTS ${CURVELLO_SHORTCUTS})
  if(CURVELLO_PACKAGE_SYSTEM STREQUAL "win64")
    set(CPACK_CURVELLO_X86_PACKAGES ${CURVELLO_X86_PACKAGES})
    set(CPACK_CURVELLO_X86_PACKAGE_NAME "Curvello-${PROJECT_VERSION}-win32")
    set(CPACK_CURVELLO_X86_PROGRAMS ${x86Programs})
    set(CPACK_CURVELLO_X86_SHORTCUTS ${x86Shortcuts})
  endif()
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StagePackageFiles.cmake)
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/FinishPackages.cmake)

  # The installer stores the times of the files it packs: those of the staged
  # files, and of the page CPack writes at packing time, which gets theirs. The
  # uninstaller and the installer are signed as makensis writes them, when a
  # certificate was given. A second install goes where the first one went, also
  # when that was not the default folder; and the installer file tells its
  # version as the programs do.
  # (InstallDirRegKey reads the 32-bit registry view only: the 64-bit
  # installer reads its folder in .onInit instead, NSIS64Template.cmake.)
  set(installDirKey "InstallDirRegKey HKLM \"Software\\${CPACK_PACKAGE_VENDOR}\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\" \"\"\n")
  if(CURVELLO_PACKAGE_SYSTEM STREQUAL "win64")
    set(installDirKey "")
  endif()
  string(CONCAT CPACK_NSIS_DEFINES
    "!system 'touch -r \"\${INST_DIR}\" \"\${INST_DIR}/../NSIS.InstallOptions.ini\"' = 0\n"
    "!uninstfinalize 'bash \"${CPACK_CURVELLO_SIGN}\" \"%1\"' = 0\n"
    "!finalize 'bash \"${CPACK_CURVELLO_SIGN}\" \"%1\"' = 0\n"
    "${installDirKey}"
    "VIProductVersion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0\n"
    "VIAddVersionKey /LANG=1033 CompanyName \"${CPACK_PACKAGE_VENDOR}\"\n"
    "VIAddVersionKey /LANG=1033 FileDescription \"Curvello Setup\"\n"
    "VIAddVersionKey /LANG=1033 FileVersion \"${PROJECT_VERSION}\"\n"
    "VIAddVersionKey /LANG=1033 ProductName \"Curvello\"\n"
    "VIAddVersionKey /LANG=1033 ProductVersion \"${PROJECT_VERSION}\"\n"
    "VIAddVersionKey /LANG=1033 LegalCopyright \"Copyright (c) 2026 ${CPACK_PACKAGE_VENDOR}\"")

  if(CURVELLO_PACKAGE_SYSTEM STREQUAL "win64")
    # The 64-bit installer puts the programs in Program Files, not Program Files
    # (x86), and keeps its records in the 64-bit registry view, where Windows
    # looks for a 64-bit program's uninstall entry (NSIS64Template.cmake).
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    include(${PROJECT_SOURCE_DIR}/cmake/NSIS64Template.cmake)
    curvello_nsis64_template(${PROJECT_BINARY_DIR}/package/nsis64)
    list(PREPEND CMAKE_MODULE_PATH ${PROJECT_BINARY_DIR}/package/nsis64)
  endif()

  set(CPACK_NSIS_PACKAGE_NAME "Curvello")
  set(CPACK_NSIS_DISPLAY_NAME "Curvello")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "curvello.exe")
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/shell/SineLarge.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/shell/SineLarge.ico)
  # "Run Curvello" on the last page; the programs lie in the install folder itself.
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
  set(CPACK_NSIS_MUI_FINISHPAGE_RUN "curvello.exe")
  # The Start Menu shortcuts, one per program, made and removed here rather than
  # through CPACK_PACKAGE_EXECUTABLES, which expects a bin folder.
  set(CPACK_NSIS_CREATE_ICONS_EXTRA "")
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "")
  foreach(program shortcut IN ZIP_LISTS CURVELLO_PROGRAMS CURVELLO_SHORTCUTS)
    string(APPEND CPACK_NSIS_CREATE_ICONS_EXTRA
      "  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${shortcut}.lnk\" \"$INSTDIR\\${program}.exe\"\n")
    string(APPEND CPACK_NSIS_DELETE_ICONS_EXTRA "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\${shortcut}.lnk\"\n")
  endforeach()

  include(CPack)

  set(lines "")
  foreach(program IN LISTS CURVELLO_PROGRAMS)
    string(APPEND lines "${program}.exe\t$<TARGET_FILE:${program}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CURVELLO_RELEASE_PROGRAM_LIST} CONTENT "${lines}")

  set(rows "")
  foreach(program shortcut IN ZIP_LISTS CURVELLO_PROGRAMS CURVELLO_SHORTCUTS)
    string(APPEND rows "    {\"${program}.exe\", \"$<TARGET_FILE:${program}>\", \"${shortcut}\"},\n")
  endforeach()
  file(GENERATE OUTPUT ${CURVELLO_RELEASE_FACTS} CONTENT
  "// The programs in the release packages (generated by CMake).
#pragma once

struct ReleaseProgram {
    const char* file;      // in the install folder and the ZIP
    const char* built;     // the program as the build made it
    const char* shortcut;  // its Start Menu shortcut's name
};

const ReleaseProgram RELEASE_PROGRAMS[] = {
${rows}};
")
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL curvello_make_packages)
