#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Smoke test of the Debian package on this machine, for CI (needs root, dpkg
# and apt-get; it installs and then purges the package "daradazev"):
# builds the .deb, checks it with lintian as a distribution's packager would
# (any error or warning without an override fails), installs it with apt-get
# (which pulls its dependencies, not its recommendations), starts the game
# headless the way the menu does (the desktop entry's Exec) and the way a
# player's terminal does (the command `daradazev`, found on a player's PATH),
# ends it with SIGTERM as a desktop session does, and checks exit code 0 and
# an untouched progress file. Exits 77 when it cannot run here.
set -uo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
root=$PWD
source tests/packaging/lib.sh

if [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null || ! command -v apt-get >/dev/null; then
  echo "deb_smoke.sh needs root, dpkg and apt-get; not run." >&2
  exit 77
fi

./run package || { echo "FAIL: ./run package" >&2; exit 1; }
deb=$(ls "${DARADAZEV_PACKAGE_BUILD_DIR:-$root/build-package}"/daradazev_*.deb)

# Debian's package checker: errors and warnings fail, unless the package's
# own overrides explain them (packaging/lintian-overrides). Informational
# tags are shown, not judged.
# Its caches go to a folder of its own: lintian leaves them in /tmp.
lintian_tmp=$(mktemp -d)
lintian_report=$(TMPDIR=$lintian_tmp lintian --fail-on error,warning --display-info "$deb" 2>&1)
lintian_status=$?
rm -rf "$lintian_tmp"
[ -z "$lintian_report" ] || printf 'lintian:\n%s\n' "$lintian_report"
[ "$lintian_status" -eq 0 ] || fail "lintian finds errors or warnings in $deb (exit code $lintian_status)"

export DEBIAN_FRONTEND=noninteractive
if dpkg-query -W -f='${Status}' daradazev 2>/dev/null | grep -q 'install ok installed'; then
  apt-get purge -y -qq daradazev >/dev/null
fi
# Without the recommended packages: the hard dependencies alone must carry the game.
apt-get install -y -qq --no-install-recommends "$deb" || { echo "FAIL: apt-get install $deb" >&2; exit 1; }

# What the package holds and needs.
depends=$(dpkg-query -W -f='${Depends}' daradazev)
for needed in fonts-liberation libqt6svg6 libqt6widgets6 libc6 libwayland-client0; do
  [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
# Any upload of Qt 6 carries the game: it names no exact Qt build, which a
# private symbol of Qt's would bring in (qt6-base-abi (= 6.4.2)).
[[ $depends != *qt6-base-abi* ]] || fail "the package names an exact Qt build: $depends"
# Each package named once, though our list and dpkg-shlibdeps both give some.
repeated=$(tr ',' '\n' <<<"$depends" | awk '{print $1}' | sort | uniq -d)
[ -z "$repeated" ] || fail "the package names a dependency twice: $repeated"
[ "$(dpkg-query -W -f='${Section}' daradazev)" = games ] || fail "the package's section is not games"
for path in /usr/games/daradazev /usr/libexec/daradazev/daradazev /usr/bin/daradazev-pack \
  /usr/share/daradazev/daily_encrypt.dat /usr/share/daradazev/bonus_encrypt.dat \
  /usr/share/daradazev/de/daily_encrypt.dat /usr/share/daradazev/de/bonus_encrypt.dat \
  /usr/share/daradazev/DARADAZEV.HLP /usr/share/daradazev/support.html \
  /usr/share/daradazev/de/DARADAZEV.HLP /usr/share/daradazev/de/support.html \
  /usr/share/daradazev/translations/daradazev_de.qm /usr/share/man/de/man6/daradazev.6.gz \
  /usr/share/man/de/man1/daradazev-pack.1.gz /usr/share/man/man1/daradazev-pack.1.gz \
  /usr/share/applications/daradazev.desktop /usr/share/icons/hicolor/scalable/apps/daradazev.svg \
  /usr/share/metainfo/io.github.daradazev.Daradazev.metainfo.xml \
  /usr/share/doc/daradazev/copyright /usr/share/doc/daradazev/changelog.gz \
  /usr/share/man/man6/daradazev.6.gz; do
  [ -e "$path" ] || fail "$path is not installed"
done
daradazev-pack check /usr/share/daradazev/daily_encrypt.dat /usr/share/daradazev/bonus_encrypt.dat >/dev/null ||
  fail "the installed puzzle files do not pass daradazev-pack check"
daradazev-pack check --language de /usr/share/daradazev/de/daily_encrypt.dat /usr/share/daradazev/de/bonus_encrypt.dat \
  >/dev/null 2>&1 || fail "the installed German puzzle files do not pass daradazev-pack check --language de"

# The German files as a German player meets them: the pages man finds for
# German, the menu entry's German texts and the software centre's German
# description, the game's German texts in a compiled translation.
for page in daradazev daradazev-pack; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man -L de "$page" 2>/dev/null | grep -q '^BEZEICHNUNG' ||
    fail "man -L de $page does not show the German page"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -L de --warnings=all "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the German page of $page renders with warnings: $warnings"
done
for key in Name GenericName Comment Keywords; do
  grep -q "^$key\[de\]=." /usr/share/applications/daradazev.desktop || fail "the desktop entry has no $key[de]"
done
for tag in summary p; do
  grep -q "<$tag xml:lang=\"de\">" /usr/share/metainfo/io.github.daradazev.Daradazev.metainfo.xml ||
    fail "the software centre's entry has no German <$tag>"
done
[ "$(head -c 16 /usr/share/daradazev/translations/daradazev_de.qm | od -An -tx1 | tr -d ' \n')" = \
  3cb86418caef9c95cd211cbf60a1bddd ] || fail "daradazev_de.qm is not a compiled Qt translation"
[ "$(wc -l </usr/share/daradazev/de/daily_encrypt.dat)" = "$(wc -l </usr/share/daradazev/daily_encrypt.dat)" ] ||
  fail "the German daily file does not have as many lines as the English one"

# The menu's command, as the desktop entry gives it (it has no field codes).
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' /usr/share/applications/daradazev.desktop)
read -r -a menu_command <<<"$exec_line"
[ ${#menu_command[@]} -gt 0 ] || fail "the desktop entry has no Exec"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
use_private_home "$work"

if [ ${#menu_command[@]} -gt 0 ]; then
  # A menu starts programs in the home folder.
  start_and_terminate "started from the menu" "$HOME" /usr/share/daradazev \
    /usr/libexec/daradazev/daradazev "${menu_command[@]}"
  written=$(find "$work" -name daradazev.ini)
  [ -z "$written" ] || fail "SIGTERM wrote a progress file: $written"

  printf '[Config]\nScrangle=9\nBonus=4\nOverall=133\n' >"$XDG_CONFIG_HOME/daradazev.ini"
  cp -p "$XDG_CONFIG_HOME/daradazev.ini" "$work/before.ini"
  start_and_terminate "started from the menu with progress" "$HOME" /usr/share/daradazev \
    /usr/libexec/daradazev/daradazev "${menu_command[@]}"
  cmp -s "$work/before.ini" "$XDG_CONFIG_HOME/daradazev.ini" || fail "SIGTERM changed the progress file"
fi

# A player's terminal: the PATH a login shell gives a user who is not root
# (root's leaves out /usr/games), and the bare command name.
player_path=$(setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -i HOME=/ sh -l -c 'printf %s "$PATH"' 2>/dev/null)
case ":$player_path:" in
  *:/usr/games:*)
    PATH=$player_path start_and_terminate "started from a terminal" "$HOME" /usr/share/daradazev \
      /usr/libexec/daradazev/daradazev daradazev
    ;;
  *) fail "a player's login PATH holds no /usr/games: '$player_path'" ;;
esac
[ "$(PATH=$player_path command -v daradazev)" = /usr/games/daradazev ] ||
  fail "daradazev on a player's PATH is '$(PATH=$player_path command -v daradazev)', not /usr/games/daradazev"

# Removing the package leaves nothing of it behind.
apt-get purge -y -qq daradazev >/dev/null || fail "apt-get purge daradazev"
for path in /usr/games/daradazev /usr/libexec/daradazev /usr/share/daradazev /usr/share/applications/daradazev.desktop \
  /usr/share/doc/daradazev /usr/share/man/de/man6/daradazev.6.gz /usr/share/man/de/man1/daradazev-pack.1.gz; do
  [ ! -e "$path" ] || fail "$path is left after purging the package"
done

finish
