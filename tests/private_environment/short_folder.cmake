# SPDX-License-Identifier: GPL-3.0-or-later
# The run's short folder in /tmp, for make_homes.cmake and remove_homes.cmake:
# its name (`short`, made of SHORT_PREFIX and hex digits) and the checks
# before it is trusted or removed. Sets daradazev_short_name_ok.

function(daradazev_is_short_name name out)
  string(LENGTH "${SHORT_PREFIX}" length)
  string(SUBSTRING "${name}" 0 ${length} start)
  string(SUBSTRING "${name}" ${length} -1 rest)
  if(SHORT_PREFIX AND start STREQUAL SHORT_PREFIX AND rest MATCHES "^[0-9a-f]+$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
daradazev_is_short_name("${short}" daradazev_short_name_ok)

# "<type> <owner> <mode>" of `path` itself (a link is not followed).
function(daradazev_describe path out)
  execute_process(COMMAND stat -c "%F %u %a" -- "${path}" OUTPUT_VARIABLE description
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(${out} "${description}" PARENT_SCOPE)
endfunction()

function(daradazev_user_id out)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${uid}" PARENT_SCOPE)
endfunction()

# Fails unless `path` is a folder of this user's, open to nobody else.
function(daradazev_check_short_folder path)
  daradazev_user_id(uid)
  daradazev_describe("${path}" description)
  if(NOT description STREQUAL "directory ${uid} 700")
    message(FATAL_ERROR "the tests' short folder ${path} is not a folder of user ${uid} with mode 700: '${description}'")
  endif()
endfunction()

# Removes `path` if it is a folder of this user's; anything else there
# (another user's folder, a link) stays as it is.
function(daradazev_remove_short_folder path)
  daradazev_user_id(uid)
  daradazev_describe("${path}" description)
  if(description MATCHES "^directory ${uid} ")
    file(REMOVE_RECURSE "${path}")
  endif()
endfunction()

# The short folder of an earlier run of this build tree that never reached
# its clean-up, as the build tree names it.
function(daradazev_remove_earlier_short_folder)
  if(NOT EXISTS "${HOMES}/short-folder")
    return()
  endif()
  file(READ "${HOMES}/short-folder" earlier)
  daradazev_is_short_name("${earlier}" ok)
  if(ok)
    daradazev_remove_short_folder("${earlier}")
  endif()
  file(REMOVE "${HOMES}/short-folder")
endfunction()
