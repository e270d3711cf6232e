# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack's DEB generator (`./run package`).
# Configure with -C packaging/debian_settings.cmake so the game looks for its
# help file and support page where the package puts them, and the launcher
# lands in /usr/games.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "daradazev")
set(CPACK_PACKAGE_VENDOR "The Daradazev developers")
set(CPACK_PACKAGE_CONTACT "The Daradazev developers <daradazev@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# No Homepage field: the project has no web address of its own yet.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-scramble game: unscramble four words against the clock")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "daradazev")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The long description. CPack puts the synopsis above it as the first line,
# starts each line with one blank and turns the empty line into " ."
# (deb-control(5)); so the text here is plain, unindented, and does not
# repeat the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Daradazev shows four scrambled words and a five-minute clock. Click a word,
type what it unscrambles to, and score 25 points for a right answer or lose
17 for a wrong one. Four right first answers open the bonus round: one run
of scrambled letters with a clue phrase, worth 150 points more.

Your place in the puzzles and your overall score are kept between games.
The package also holds daradazev-pack, a tool to build and check puzzle
packs of your own.")
# Library dependencies come from dpkg-shlibdeps; the rest are what the game
# needs at run time that no library link shows: its fonts (Liberation Sans
# stands in for Arial), Qt's SVG plugins that draw the scalable program icon,
# and (recommended) the tools that open the support page and draw on Wayland,
# and Qt's own translations, which put the Yes, No and OK of its message
# boxes in the player's language. The game asks Qt's platform layer for its
# Wayland connection and keeps Qt's accessibility cache from piling up
# watches, interfaces Qt keeps only within one release: the package needs the
# very Qt it was built with. dpkg-shlibdeps adds that, as qt6-base-abi, from
# Qt's own list of its private functions; naming it here too wrote it twice.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland, qt6-translations-l10n")
# daradazev-pack checks that each answer has one solution in this word list.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wamerican")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

# Folders CPack makes on its own while it stages the package, as the
# install's own (CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

include(CPack)
# No source package from CPack: it would hold whatever lies in the source
# folder, below the package's install prefix. The source tarball is
# `./run dist` (packaging/source_tarball.sh), made of the files git tracks.
file(REMOVE "${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake")
