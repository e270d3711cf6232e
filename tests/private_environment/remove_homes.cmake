# SPDX-License-Identifier: GPL-3.0-or-later
# Removes the tests' private folders after the last test: the homes in the
# build tree and the run's short folder (DARADAZEV_TEST_SHORT).
#   DARADAZEV_TEST_SHORT=<short folder> cmake -D HOMES=<folder> -D SHORT_PREFIX=<prefix> -P remove_homes.cmake
cmake_minimum_required(VERSION 3.25)
set(short "$ENV{DARADAZEV_TEST_SHORT}")
include("${CMAKE_CURRENT_LIST_DIR}/short_folder.cmake")
if(daradazev_short_name_ok)
  daradazev_remove_short_folder("${short}")
endif()
daradazev_remove_earlier_short_folder()
file(REMOVE_RECURSE "${HOMES}")
