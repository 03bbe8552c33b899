#!/usr/bin/env bash
# Makes the release packages, unpacks the ZIP and starts a fresh prefix for
# installing the installer.
#
#     prepare-packages.sh CPACK BUILD_TREE ZIP UNPACK_FOLDER IN_INSTALL_PREFIX
set -euo pipefail
cpack=$1 tree=$2 zip=$3 unpacked=$4 in_prefix=$5

(cd "$tree" && "$cpack" --config CPackConfig.cmake)
# The checksums published beside the packages are theirs.
(cd "$(dirname "$zip")" && sha256sum --check --strict "$(basename "$zip").sha256" "$(basename "${zip%.zip}").exe.sha256")
rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
bash "$in_prefix" --fresh
