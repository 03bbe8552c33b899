#!/usr/bin/env bash
# Signs one program of the release packages in place, with Authenticode:
#
#     sign.sh FILE
#
# The certificate is CURVELLO_SIGN_CERTIFICATE (a PKCS#12 .pfx), its password
# CURVELLO_SIGN_PASSWORD, given to osslsigncode through a pipe so that it shows
# in no command line; CURVELLO_TIMESTAMP_URL, when set, is an RFC 3161 time
# stamp server. Without a certificate FILE stays as it is. tools/package.sh
# sets these; CPack and makensis run this for every program, the uninstaller
# and the installer.
set -euo pipefail
file=$1
[ -n "${CURVELLO_SIGN_CERTIFICATE:-}" ] || exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
options=(-pkcs12 "$CURVELLO_SIGN_CERTIFICATE" -readpass - -h sha256 -n "Curvello")
if [ -n "${CURVELLO_TIMESTAMP_URL:-}" ]; then
  options+=(-ts "$CURVELLO_TIMESTAMP_URL")
fi
if ! printf '%s' "${CURVELLO_SIGN_PASSWORD-}" |
     osslsigncode sign "${options[@]}" -in "$file" -out "$work/signed" >"$work/log" 2>&1; then
  echo "Signing $file failed:" >&2
  cat "$work/log" >&2
  exit 1
fi
cat "$work/signed" >"$file"
