# SPDX-License-Identifier: GPL-3.0-or-later
# ./run dist: the source tarball daradazev-<version>.tar.gz of the commit
# checked out, in build-dist/ (or $DARADAZEV_DIST_DIR); see
# packaging/source_tarball.sh. It builds with CMake alone, no git needed.
# Sourced by ./run, which provides ROOT.
dist_dir=${DARADAZEV_DIST_DIR:-$ROOT/build-dist}
tarball=$(bash "$ROOT/packaging/source_tarball.sh" "$ROOT" "$dist_dir")
echo "Built $tarball"
