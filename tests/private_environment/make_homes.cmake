# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the tests' private folders afresh: HOMES/<n>/home, HOMES/<n>/run and
# HOMES/<n>/tmp for n from 1 to COUNT, all open to their owner alone, as a
# session's runtime folder must be. What an earlier run left (one stopped at its time
# limit never reaches the cleanup) goes first.
#   cmake -D HOMES=<folder> -D COUNT=<number of tests> -P make_homes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT HOMES OR NOT COUNT MATCHES "^[0-9]+$")
  message(FATAL_ERROR "usage: cmake -D HOMES=<folder> -D COUNT=<number> -P make_homes.cmake")
endif()
set(private OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(REMOVE_RECURSE "${HOMES}")
file(MAKE_DIRECTORY "${HOMES}")
file(CHMOD "${HOMES}" DIRECTORY_PERMISSIONS ${private})
foreach(number RANGE 1 ${COUNT})
  foreach(folder IN ITEMS "${HOMES}/${number}" "${HOMES}/${number}/home" "${HOMES}/${number}/run"
                         "${HOMES}/${number}/tmp")
    file(MAKE_DIRECTORY "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS ${private})
  endforeach()
endforeach()
