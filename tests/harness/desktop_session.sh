# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run a test on a private desktop: an X server
# or a compositor, a session bus, a window manager.

# write_bus_config FILE ADDRESS [services]
# Writes the configuration of a session bus of the desktop's own, listening
# at ADDRESS (a D-Bus address in the desktop's work folder, not in /tmp
# where the stock session bus puts its socket). With "services" it may
# start the stock session services a desktop program asks for (xfwm4's
# settings daemon); without, nothing it starts can outlive the test.
write_bus_config() {
  if [ "${3:-}" = services ]; then write_bus_services="<standard_session_servicedirs/>"; else write_bus_services=; fi
  cat >"$1" <<SETTINGS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$2</listen>
  <auth>EXTERNAL</auth>
  $write_bus_services
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
SETTINGS
}

# await_file FILE PID SECONDS
# Waits, at most SECONDS, for FILE to be there and not empty, while the
# process PID that is to write it runs. 0 once it is; 1 when PID has ended
# first or the time is up.
await_file() {
  await_file_tries=0
  while [ ! -s "$1" ]; do
    await_file_tries=$((await_file_tries + 1))
    if [ "$await_file_tries" -gt $(($3 * 10)) ] || ! kill -0 "$2" 2>/dev/null; then return 1; fi
    sleep 0.1
  done
}

# stop_group FILE SECONDS
# Ends the process group whose number FILE holds, if FILE is there: a
# desktop program started as a group's leader, with whatever it started in
# turn (its session bus, Xwayland). TERM first, then KILL for what is still
# there after SECONDS. Bounded either way.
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
