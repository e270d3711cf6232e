#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command that needs a word list (or a frequency list), or reports the test skipped (exit
# 77) when the list is not installed.
# Usage: with_word_list.sh LIST PACKAGE COMMAND [ARGUMENTS...]
list=$1 package=$2
shift 2
if [ ! -r "$list" ]; then
  echo "skipped: no word list at $list (package $package)"
  exit 77
fi
exec "$@"
