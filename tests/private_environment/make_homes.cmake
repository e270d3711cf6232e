# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the tests' private folders afresh: HOMES/<n>/home in the build tree,
# and SHORT/<n>/run and SHORT/<n>/tmp in the run's short folder SHORT (given
# by CTest in DARADAZEV_TEST_SHORT, a name that starts with SHORT_PREFIX),
# for n from 1 to COUNT, all open to their owner alone, as a session's
# runtime folder must be. What an earlier run left (one stopped at its time
# limit never reaches the clean-up) goes first.
#   DARADAZEV_TEST_SHORT=<short folder> cmake -D HOMES=<folder> -D COUNT=<number of tests>
#     -D SHORT_PREFIX=<prefix> -P make_homes.cmake
cmake_minimum_required(VERSION 3.25)
set(short "$ENV{DARADAZEV_TEST_SHORT}")
include("${CMAKE_CURRENT_LIST_DIR}/short_folder.cmake")
if(NOT HOMES OR NOT COUNT MATCHES "^[0-9]+$" OR NOT daradazev_short_name_ok)
  message(FATAL_ERROR "usage: DARADAZEV_TEST_SHORT=<${SHORT_PREFIX}<hex digits>> "
    "cmake -D HOMES=<folder> -D COUNT=<number> -D SHORT_PREFIX=<prefix> -P make_homes.cmake")
endif()

daradazev_remove_earlier_short_folder()
set(private OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(REMOVE_RECURSE "${HOMES}")
file(MAKE_DIRECTORY "${HOMES}")
file(CHMOD "${HOMES}" DIRECTORY_PERMISSIONS ${private})

# mkdir fails where anything is there already, a link included: a folder
# another user made under that name is never taken for ours.
execute_process(COMMAND mkdir -m 700 -- "${short}" RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot make the tests' short folder ${short}: ${error}")
endif()
# The build tree keeps its name, for the clean-up of a run stopped before its own.
file(WRITE "${HOMES}/short-folder" "${short}")
daradazev_check_short_folder("${short}")

foreach(number RANGE 1 ${COUNT})
  foreach(folder IN ITEMS "${HOMES}/${number}" "${HOMES}/${number}/home" "${short}/${number}"
                         "${short}/${number}/run" "${short}/${number}/tmp")
    file(MAKE_DIRECTORY "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS ${private})
  endforeach()
endforeach()
