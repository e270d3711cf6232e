# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run a test under a desktop program (a window
# manager, a compositor) started as the leader of a process group of its
# own, with whatever it started in turn (its session bus, Xwayland).
#
#   stop_group FILE SECONDS
#
# Ends the group whose number FILE holds, if FILE is there: TERM first,
# then KILL for what is still there after SECONDS. Bounded either way.
stop_group() {
  [ -s "$1" ] || return 0
  stop_group_id=$(cat "$1")
  env kill -TERM -- "-$stop_group_id" 2>/dev/null || true
  stop_group_tries=0
  while env kill -0 -- "-$stop_group_id" 2>/dev/null && [ "$stop_group_tries" -lt $(($2 * 10)) ]; do
    stop_group_tries=$((stop_group_tries + 1))
    sleep 0.1
  done
  env kill -KILL -- "-$stop_group_id" 2>/dev/null || true
}
