# ./run package: builds the Debian package of the game with CPack, in its own
# build tree (build-package, or $DARADAZEV_PACKAGE_BUILD_DIR), configured for
# /usr with the game looking for its help file and support page there.
# Sourced by ./run, which provides ROOT and has installed the build packages.
package_build_dir=${DARADAZEV_PACKAGE_BUILD_DIR:-$ROOT/build-package}

cmake -S "$ROOT" -B "$package_build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DDARADAZEV_INSTALLED_PATHS=ON >/dev/null
# Only what the package holds; the tests of this tree are not needed.
cmake --build "$package_build_dir" --target daradazev_install_payload --parallel "$(nproc)"
rm -f "$package_build_dir"/daradazev_*.deb
(cd "$package_build_dir" && cpack -G DEB >/dev/null)

deb=$(ls "$package_build_dir"/daradazev_*.deb)
echo "Built $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Depends Recommends
echo "Install it with:  sudo apt-get install $deb"
