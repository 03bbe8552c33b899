# The manifests of the Windows package managers for the packages of this
# run, of one architecture or both: winget's (one file each for the version,
# the installers, the default locale and a further locale) and Scoop's. The packages' address is left as
# the template variable ${RELEASE_URL} and the project's page as
# ${HOMEPAGE_URL}, which the publisher fills in (docs/release.md, "Package managers").
# CURVELLO_ARCHITECTURES lists the architectures (x86, x64) of the packages;
# for each ARCH, CURVELLO_<ARCH>_NAME is its packages' name (without .zip or
# .exe), CURVELLO_<ARCH>_ZIP_SHA256 and _EXE_SHA256 their checksums, and
# CURVELLO_<ARCH>_PROGRAMS and _SHORTCUTS what they hold.
set(WINGET_MANIFEST_VERSION 1.12.0)
set(WINGET_IDENTIFIER "Ferrowind.Curvello")
# Scoop's names of the architectures.
set(SCOOP_x86 32bit)
set(SCOOP_x64 64bit)

function(curvello_write_manifests folder)
  set(version ${CPACK_PACKAGE_VERSION})
  set(releaseUrl "\${RELEASE_URL}")
  set(homepageUrl "\${HOMEPAGE_URL}")
  set(schema "# yaml-language-server: $schema=https://aka.ms/winget-manifest")
  set(head "PackageIdentifier: ${WINGET_IDENTIFIER}\nPackageVersion: \"${version}\"\n")
  set(tail "ManifestVersion: ${WINGET_MANIFEST_VERSION}\n")
  file(REMOVE_RECURSE ${folder})

  file(WRITE ${folder}/winget/${WINGET_IDENTIFIER}.yaml
    "${schema}.version.${WINGET_MANIFEST_VERSION}.schema.json\n\n${head}"
    "DefaultLocale: en-US\nManifestType: version\n${tail}")

  # For each architecture, the installer, and the portable ZIP whose programs
  # winget puts on the path.
  set(installers "")
  foreach(arch IN LISTS CURVELLO_ARCHITECTURES)
    set(name ${CURVELLO_${arch}_NAME})
    string(TOUPPER ${CURVELLO_${arch}_ZIP_SHA256} zipHash)
    string(TOUPPER ${CURVELLO_${arch}_EXE_SHA256} exeHash)
    set(portable "")
    foreach(program IN LISTS CURVELLO_${arch}_PROGRAMS)
      string(APPEND portable "  - RelativeFilePath: ${name}\\${program}.exe\n    PortableCommandAlias: ${program}\n")
    endforeach()
    string(APPEND installers
      "- Architecture: ${arch}\n"
      "  InstallerType: nullsoft\n"
      "  Scope: machine\n"
      "  InstallerUrl: \"${releaseUrl}/${name}.exe\"\n"
      "  InstallerSha256: ${exeHash}\n"
      "  UpgradeBehavior: install\n"
      "  ProductCode: \"${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"\n"
      "- Architecture: ${arch}\n"
      "  InstallerType: zip\n"
      "  NestedInstallerType: portable\n"
      "  NestedInstallerFiles:\n${portable}"
      "  InstallerUrl: \"${releaseUrl}/${name}.zip\"\n"
      "  InstallerSha256: ${zipHash}\n")
  endforeach()
  file(WRITE ${folder}/winget/${WINGET_IDENTIFIER}.installer.yaml
    "${schema}.installer.${WINGET_MANIFEST_VERSION}.schema.json\n\n${head}"
    "Installers:\n${installers}"
    "ManifestType: installer\n${tail}")

  set(about
    "Publisher: ${CPACK_PACKAGE_VENDOR}\n"
    "PackageName: ${CPACK_PACKAGE_NAME}\n"
    "PackageUrl: \"${homepageUrl}\"\n"
    "License: MIT\n")
  file(WRITE ${folder}/winget/${WINGET_IDENTIFIER}.locale.en-US.yaml
    "${schema}.defaultLocale.${WINGET_MANIFEST_VERSION}.schema.json\n\n${head}"
    "PackageLocale: en-US\n" ${about}
    "ShortDescription: Graphs of the trigonometric functions, y = A*f(B*x+C)+D\n"
    "Moniker: curvello\n"
    "Tags:\n- graph\n- plot\n- trigonometry\n"
    "ManifestType: defaultLocale\n${tail}")
  file(WRITE ${folder}/winget/${WINGET_IDENTIFIER}.locale.de-DE.yaml
    "${schema}.locale.${WINGET_MANIFEST_VERSION}.schema.json\n\n${head}"
    "PackageLocale: de-DE\n" ${about}
    "ShortDescription: Graphen der Winkelfunktionen, y = A*f(B*x+C)+D\n"
    "ManifestType: locale\n${tail}")

  # Scoop's manifest: the portable ZIP; with both architectures, one each.
  list(LENGTH CURVELLO_ARCHITECTURES count)
  set(indent "    ")
  if(count GREATER 1)
    set(indent "            ")
  endif()
  set(entries "")
  foreach(arch IN LISTS CURVELLO_ARCHITECTURES)
    set(name ${CURVELLO_${arch}_NAME})
    set(bin "")
    set(shortcuts "")
    foreach(program shortcut IN ZIP_LISTS CURVELLO_${arch}_PROGRAMS CURVELLO_${arch}_SHORTCUTS)
      list(APPEND bin "\"${program}.exe\"")
      list(APPEND shortcuts "[\"${program}.exe\", \"${shortcut}\"]")
    endforeach()
    list(JOIN bin ", " bin)
    list(JOIN shortcuts ", " shortcuts)
    string(CONCAT entry
      "${indent}\"url\": \"${releaseUrl}/${name}.zip\",\n"
      "${indent}\"hash\": \"${CURVELLO_${arch}_ZIP_SHA256}\",\n"
      "${indent}\"extract_dir\": \"${name}\",\n"
      "${indent}\"bin\": [${bin}],\n"
      "${indent}\"shortcuts\": [${shortcuts}]\n")
    if(count GREATER 1)
      set(entry "        \"${SCOOP_${arch}}\": {\n${entry}        }")
    endif()
    list(APPEND entries "${entry}")
  endforeach()
  if(count GREATER 1)
    list(JOIN entries ",\n" entries)
    set(package "    \"architecture\": {\n${entries}\n    }\n")
  else()
    set(package "${entries}")
  endif()
  file(WRITE ${folder}/scoop/curvello.json
    "{\n"
    "    \"version\": \"${version}\",\n"
    "    \"description\": \"${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\",\n"
    "    \"homepage\": \"${homepageUrl}\",\n"
    "    \"license\": \"MIT\",\n"
    "${package}"
    "}\n")
endfunction()
