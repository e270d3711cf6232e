# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the launcher script `daradazev` from its template:
# daradazev_configure_launcher(<output> <data folder> <game binary>)
# Both paths are absolute and end up as single-quoted words of sh, so any
# character in them is safe.
function(daradazev_configure_launcher output data_dir game_binary)
  string(REPLACE "'" "'\\''" LAUNCHER_DATA_DIR "${data_dir}")
  string(REPLACE "'" "'\\''" LAUNCHER_GAME_BINARY "${game_binary}")
  set(LAUNCHER_DATA_DIR "'${LAUNCHER_DATA_DIR}'")
  set(LAUNCHER_GAME_BINARY "'${LAUNCHER_GAME_BINARY}'")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/daradazev.sh.in" "${output}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
