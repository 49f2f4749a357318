#!/usr/bin/env bash
# Installs what is missing, builds Tavrino in Release for /usr with Debian's hardening flags,
# checks its desktop entry and AppStream data with their validators and makes the Debian
# package with CPack:
#   scripts/package.sh            -> build-package/tavrino_<version>_<arch>.deb
# Install it with: sudo apt-get install ./build-package/tavrino_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build package
# Debian's hardening (stack protector, fortified functions, full RELRO with immediate
# binding, PIE) as dpkg-buildflags gives it to every package it builds.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset package \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset package --parallel "$(nproc)"

# What gets installed, staged, so the validators see the files as the package has them.
stage=build-package/stage
rm -rf "$stage"
DESTDIR="$PWD/$stage" cmake --install build-package >/dev/null
echo "== desktop-file-validate"
desktop-file-validate "$stage"/usr/share/applications/*.desktop
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml

echo "== cpack"
(cd build-package && cpack -G DEB >/dev/null)
package=$(ls build-package/tavrino_*.deb)
dpkg-deb --info "$package" | sed -n '/Package:/,$p'
echo "Wrote $package"
