# SPDX-License-Identifier: GPL-3.0-or-later
# The private folders in a build folder whose path holds characters that
# mean something in a pattern ("b++", "[x]", ".") and is as deep as a
# Debian build's (/build/reproducible-path/daradazev-<version>/obj-x86_64-linux-gnu,
# here below BUILD): configures the project there and runs its check of the
# private folders, which must pass. That check holds the runtime folder and
# the folder for temporary files short whatever the build path.
#   cmake -D CTEST=<ctest> -D SOURCE_DIR=<project> -D BUILD=<odd folder>
#         -D GENERATOR=<generator> -D BUILD_TYPE=<type> -P check_odd_build_path.cmake
cmake_minimum_required(VERSION 3.25)
set(deep "${BUILD}/build/reproducible-path/daradazev-1.0/obj-x86_64-linux-gnu")
file(REMOVE_RECURSE "${BUILD}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${deep}" -G "${GENERATOR}"
    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE "${BUILD}")
  message(FATAL_ERROR "the project did not configure in ${deep}:\n${output}")
endif()
# The check needs nothing built; CTest adds the fixtures that make and remove the folders.
execute_process(COMMAND "${CTEST}" --test-dir "${deep}" --output-on-failure -R "^private_environment[.]check$"
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
file(REMOVE_RECURSE "${BUILD}")
if(NOT status EQUAL 0 OR NOT output MATCHES "private_environment[.]check [.]* +Passed")
  message(FATAL_ERROR "the check of the private folders fails in ${deep}:\n${output}")
endif()
message(STATUS "the private folders work in ${deep}")
