# SPDX-License-Identifier: GPL-3.0-or-later
# The settings of a build made for the Debian package, as an initial cache:
#   cmake -C packaging/debian_settings.cmake -S . -B <build folder> ...
# `./run package` and the packaging tests both configure with it, so the tests
# check the tree the package is made from. FORCE: a build folder configured
# before keeps none of its old values here.
set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install prefix" FORCE)
set(DARADAZEV_INSTALLED_PATHS ON CACHE BOOL "Point the help file and support page at the installed data folder" FORCE)
set(DARADAZEV_DEBIAN_LAYOUT ON CACHE BOOL "Install as Debian's policy asks" FORCE)
