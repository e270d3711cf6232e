# SPDX-License-Identifier: GPL-3.0-or-later
# ./run package: builds the Debian package of the game with CPack, in its own
# build tree (build-package, or $DARADAZEV_PACKAGE_BUILD_DIR), configured as
# packaging/debian_settings.cmake says: for /usr, the launcher in /usr/games,
# the game looking for its help file and support page where the package puts
# them. The compiler and linker flags are Debian's own (dpkg-buildflags),
# hardening included, as a distribution's build would give them.
# Sourced by ./run, which provides ROOT and has installed the build packages.
package_build_dir=${DARADAZEV_PACKAGE_BUILD_DIR:-$ROOT/build-package}

debian_flags() {
  DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"
}
cmake -C "$ROOT/packaging/debian_settings.cmake" -S "$ROOT" -B "$package_build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$(debian_flags CPPFLAGS) $(debian_flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(debian_flags LDFLAGS)" >/dev/null
# Only what the package holds; the tests of this tree are not needed.
cmake --build "$package_build_dir" --target daradazev_install_payload --parallel "$(nproc)"
rm -f "$package_build_dir"/daradazev_*.deb
(cd "$package_build_dir" && cpack -G DEB >/dev/null)

deb=$(ls "$package_build_dir"/daradazev_*.deb)
echo "Built $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Depends Recommends
echo "Install it with:  sudo apt-get install $deb"
