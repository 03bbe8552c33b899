# The manifests of the Windows package managers for the packages of this
# run: winget's (one file each for the version, the installers, the default
# locale and a further locale) and Scoop's. The packages' address is left as
# the template variable ${RELEASE_URL} and the project's page as
# ${HOMEPAGE_URL}, which the publisher fills in (docs/release.md, "Package managers").
set(WINGET_MANIFEST_VERSION 1.12.0)
set(WINGET_IDENTIFIER "Ferrowind.Curvello")

function(curvello_write_manifests folder)
  set(version ${CPACK_PACKAGE_VERSION})
  set(name ${CPACK_PACKAGE_FILE_NAME})
  set(releaseUrl "\${RELEASE_URL}")
  set(homepageUrl "\${HOMEPAGE_URL}")
  string(TOUPPER ${CURVELLO_zip_SHA256} zipHash)
  string(TOUPPER ${CURVELLO_exe_SHA256} exeHash)
  set(schema "# yaml-language-server: $schema=https://aka.ms/winget-manifest")
  set(head "PackageIdentifier: ${WINGET_IDENTIFIER}\nPackageVersion: \"${version}\"\n")
  set(tail "ManifestVersion: ${WINGET_MANIFEST_VERSION}\n")
  file(REMOVE_RECURSE ${folder})

  file(WRITE ${folder}/winget/${WINGET_IDENTIFIER}.yaml
    "${schema}.version.${WINGET_MANIFEST_VERSION}.schema.json\n\n${head}"
    "DefaultLocale: en-US\nManifestType: version\n${tail}")

  # The installer, and the portable ZIP whose programs winget puts on the path.
  set(portable "")
  foreach(program IN LISTS CPACK_CURVELLO_PROGRAMS)
    string(APPEND portable "  - RelativeFilePath: ${name}\\${program}.exe\n    PortableCommandAlias: ${program}\n")
  endforeach()
  file(WRITE ${folder}/winget/${WINGET_IDENTIFIER}.installer.yaml
    "${schema}.installer.${WINGET_MANIFEST_VERSION}.schema.json\n\n${head}"
    "Installers:\n"
    "- Architecture: x86\n"
    "  InstallerType: nullsoft\n"
    "  Scope: machine\n"
    "  InstallerUrl: \"${releaseUrl}/${name}.exe\"\n"
    "  InstallerSha256: ${exeHash}\n"
    "  UpgradeBehavior: install\n"
    "  ProductCode: \"${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"\n"
    "- Architecture: x86\n"
    "  InstallerType: zip\n"
    "  NestedInstallerType: portable\n"
    "  NestedInstallerFiles:\n${portable}"
    "  InstallerUrl: \"${releaseUrl}/${name}.zip\"\n"
    "  InstallerSha256: ${zipHash}\n"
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

  set(bin "")
  set(shortcuts "")
  foreach(program shortcut IN ZIP_LISTS CPACK_CURVELLO_PROGRAMS CPACK_CURVELLO_SHORTCUTS)
    list(APPEND bin "\"${program}.exe\"")
    list(APPEND shortcuts "[\"${program}.exe\", \"${shortcut}\"]")
  endforeach()
  list(JOIN bin ", " bin)
  list(JOIN shortcuts ", " shortcuts)
  file(WRITE ${folder}/scoop/curvello.json
    "{\n"
    "    \"version\": \"${version}\",\n"
    "    \"description\": \"${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\",\n"
    "    \"homepage\": \"${homepageUrl}\",\n"
    "    \"license\": \"MIT\",\n"
    "    \"url\": \"${releaseUrl}/${name}.zip\",\n"
    "    \"hash\": \"${CURVELLO_zip_SHA256}\",\n"
    "    \"extract_dir\": \"${name}\",\n"
    "    \"bin\": [${bin}],\n"
    "    \"shortcuts\": [${shortcuts}]\n"
    "}\n")
endfunction()
