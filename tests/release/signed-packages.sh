#!/usr/bin/env bash
# The signing of the release packages, with a throwaway certificate: a CA, a
# code-signing certificate and a time-stamp authority's certificate made here
# by openssl, the packages of the second tree (left by reproducible.sh) signed
# by tools/package.sh --sign with time stamps from a local server
# (time-stamp-server.py), every signed file verified against that CA, a copy changed after signing refused,
# and the signed installer installed in a fresh prefix, where its programs
# start (INSTALL_TEST's SignedInstaller) and the installed files, the
# uninstaller too, pass the verification.
#
#     signed-packages.sh WORK_FOLDER UNSIGNED_PACKAGES PACKAGE_NAME IN_INSTALL_PREFIX INSTALL_TEST [TREE]
#
# TREE is the kind of the tree whose packages are checked: win32 (unless
# given) or win64.
set -euo pipefail
work=$1 unsigned=$2 name=$3 in_prefix=$4 install_test=$5 tree=${6:-win32}
sources="$work/other sources"
packages="$work/build/$tree/packages"
# The programs of the packages, as that tree lists them.
programs=()
while IFS=$'\t' read -r program _; do programs+=("$program"); done <"$work/build/$tree/tests/release/ReleasePrograms.txt"
here=$(cd "$(dirname "$0")" && pwd)
keys=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server"; rm -rf "$keys"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The certificates, valid from now: a CA, and a code-signing certificate it issued.
export CURVELLO_SIGN_PASSWORD
CURVELLO_SIGN_PASSWORD=$(openssl rand -hex 16)
(cd "$keys"
 openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Curvello Test CA" \
   -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
 openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Curvello Test Signer"
 printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >signer.ext
 openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile signer.ext -out signer.pem
 openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem -out signer.pfx \
   -passout env:CURVELLO_SIGN_PASSWORD
 openssl req -newkey rsa:2048 -nodes -keyout tsa.key -out tsa.csr -subj "/CN=Curvello Test Time Stamps"
 printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=critical,timeStamping\n' >tsa.ext
 openssl x509 -req -in tsa.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile tsa.ext -out tsa.pem
 printf '01\n' >tsa.serial
 printf '%s\n' "[ tsa ]" "default_tsa = test_tsa" "[ test_tsa ]" "serial = $keys/tsa.serial" \
   "signer_cert = $keys/tsa.pem" "certs = $keys/ca.pem" "signer_key = $keys/tsa.key" "signer_digest = sha256" \
   "default_policy = 1.2.3.4.1" "digests = sha256" "accuracy = secs:1" "ess_cert_id_alg = sha256" >tsa.cnf
) >/dev/null 2>&1
python3 "$here/time-stamp-server.py" "$keys/tsa.cnf" "$keys/port" &
server=$!
for _ in $(seq 50); do [ -s "$keys/port" ] && break; sleep 0.1; done
timestamp_url="http://127.0.0.1:$(cat "$keys/port")"

verify() {  # file: whether it carries a valid signature by the test CA, time-stamped by its authority
  osslsigncode verify -CAfile "$keys/ca.pem" -TSA-CAfile "$keys/ca.pem" -in "$1" >"$keys/verify.log" 2>&1 &&
    grep -q "Timestamp Server Signature verification: ok" "$keys/verify.log"
}

# The packages as made without a certificate carry no signature.
for file in "$unsigned/$name.exe" "$work/build/$tree/shell/curvello.exe"; do
  if verify "$file"; then fail "$file is signed, made without a certificate"; fi
done

# The copied sources are no git checkout: their time is now.
# The same trees as reproducible.sh made.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)} CURVELLO_BUILD="$work/build" \
  CURVELLO_PACKAGE_TREES="$(cat "$work/trees" 2>/dev/null || echo "$tree")" "$sources/tools/package.sh" --sign "$keys/signer.pfx" \
  --timestamp "$timestamp_url" >"$work/signing.log" 2>&1 ||
  { cat "$work/signing.log"; exit 1; }
grep -q "^Signed with" "$work/signing.log" || fail "package.sh does not say that it signed"
# The password is in no log and no file of the trees.
if grep -rqF "$CURVELLO_SIGN_PASSWORD" "$work"; then fail "the password is written in $work"; fi

rm -rf "$work/signed zip"
unzip -q "$packages/$name.zip" -d "$work/signed zip"
signed=("$packages/$name.exe")
for program in "${programs[@]}"; do signed+=("$work/signed zip/$name/$program"); done
for file in "${signed[@]}"; do
  if verify "$file"; then echo "signed    $file"; else fail "$file: $(tail -3 "$keys/verify.log")"; fi
  # A copy with one byte of its code changed after signing is refused.
  cp "$file" "$keys/changed.exe"
  python3 -c 'import sys; f = open(sys.argv[1], "r+b"); f.seek(4096); b = f.read(1); f.seek(4096); f.write(bytes([b[0] ^ 1]))' \
    "$keys/changed.exe"
  if verify "$keys/changed.exe"; then fail "$file changed after signing still passes"; fi
done
# Without its signature, a signed program is the unsigned build's, byte for
# byte: how a user checks a signed release against a build of their own.
while IFS=$'\t' read -r program built; do
  rm -f "$keys/bare.exe"
  osslsigncode remove-signature -in "$work/signed zip/$name/$program" -out "$keys/bare.exe" >/dev/null 2>&1
  cmp -s "$keys/bare.exe" "$built" || fail "$program without its signature is not the program as built"
done <"$work/build/$tree/tests/release/ReleasePrograms.txt"
# The manifests carry the signed packages' checksums.
(cd "$packages" && sha256sum --check --strict --quiet "$name.zip.sha256" "$name.exe.sha256") || fail "checksums"
grep -qi "$(cut -d' ' -f1 "$packages/$name.zip.sha256")" "$packages/manifests/scoop/curvello.json" ||
  fail "the Scoop manifest does not carry the signed ZIP's checksum"

# Installed from the signed installer: the programs start, and every installed
# program, the uninstaller too, is signed.
CURVELLO_SIGNED_INSTALLER="$packages/$name.exe" bash "$in_prefix" --fresh \
  bash -c 'wine "$1" --gtest_filter="SignedInstaller.*" && printf "%s" "$WINEPREFIX" >"$2"' \
  _ "$install_test" "$keys/prefix" || fail "the signed installer's test"
prefix=$(cat "$keys/prefix" 2>/dev/null || true)
# The 64-bit installer's folder is Program Files itself, never Program Files (x86).
if [ "$tree" = win64 ]; then
  installed="$prefix/drive_c/Program Files/Curvello"
else
  installed=$(find "$prefix/drive_c" -maxdepth 2 -type d -name Curvello -path "*Program Files*" 2>/dev/null | head -1)
fi
for file in "${programs[@]}" Uninstall.exe; do
  if [ -n "$installed" ] && verify "$installed/$file"; then echo "signed    installed $file"; else
    fail "installed $file: $(tail -3 "$keys/verify.log")"; fi
done

[ $failures -eq 0 ] && echo "All signed files verified."
exit $((failures > 0))
