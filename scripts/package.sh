#!/usr/bin/env bash
# Builds the Debian package orvalis_<version>_amd64.deb with CPack into build-paquet/ (or
# $ORVALIS_BUILD_PAQUET), copies it to the repository's root, and checks it with lintian,
# appstreamcli and desktop-file-validate.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

# The tools of packaging and its checks, here only: building and testing do not need them.
OUTILS=(dpkg-dev lintian appstream desktop-file-utils)
manquants=()
for p in "${OUTILS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installation des outils du paquet : ${manquants[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi

# Folders of the package must not depend on the caller's umask.
umask 022
B=${ORVALIS_BUILD_PAQUET:-build-paquet}
# Built with -O2 and debugging information, then stripped by CPack: Debian's own way.
cmake -S . -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DORVALIS_PAQUET=ON >/dev/null
cmake --build "$B" --target orvalis Renovar orvalis_son orvalis_demo orvalis_ressources orvalis_reglages_demo \
  orvalis_documents_paquet
rm -f "$B"/orvalis_*.deb
(cd "$B" && cpack -G DEB)
paquet=$(ls "$B"/orvalis_*_amd64.deb)
cp "$paquet" .
paquet=$(basename "$paquet")

echo "== desktop-file-validate"
desktop-file-validate packaging/fr.orvalis.Orvalis.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net packaging/fr.orvalis.Orvalis.metainfo.xml
echo "== lintian"
# Errors fail the script; warnings are shown.
lintian --fail-on error "$paquet"
echo "Paquet prêt : $paquet (installation : sudo apt-get install ./$paquet)"
