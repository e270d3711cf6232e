# SPDX-License-Identifier: GPL-3.0-or-later
# ./run package: builds the Debian package of the game with CPack, in its own
# build tree (build-package, or $DARADAZEV_PACKAGE_BUILD_DIR), configured as
# packaging/debian_settings.cmake says: for /usr, the launcher in /usr/games,
# the game looking for its help file and support page where the package puts
# them. The compiler and linker flags are Debian's own (dpkg-buildflags),
# hardening included, as a distribution's build would give them.
# Without SOURCE_DATE_EPOCH, the date of the changelog's latest entry (the
# release's) stands in for it, for the build and the package alike, so two
# builds of one release give the same package.
# Sourced by ./run, which provides ROOT and has installed the build packages.
package_build_dir=${DARADAZEV_PACKAGE_BUILD_DIR:-$ROOT/build-package}

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$ROOT/packaging/changelog" -S Timestamp)
  export SOURCE_DATE_EPOCH
  echo "SOURCE_DATE_EPOCH is not set: using the changelog's date, $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC')"
fi

debian_flags() {
  DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"
}
cmake -C "$ROOT/packaging/debian_settings.cmake" -S "$ROOT" -B "$package_build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(debian_flags CPPFLAGS) $(debian_flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(debian_flags LDFLAGS)" >/dev/null
# Only what the package holds.
cmake --build "$package_build_dir" --target daradazev_install_payload --parallel "$(nproc)"
deb=$(bash "$ROOT/packaging/make_deb.sh" "$ROOT" "$package_build_dir")

echo "Built $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Depends Recommends
echo "Install it with:  sudo apt-get install $deb"
