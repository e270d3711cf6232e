# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by .ci/run after `./run test`: every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer. The tests that build the
# game a second time (label second_build) build it without the sanitizers
# whatever tree runs them, and `./run test` has just run them: not twice.
# This second run is also the suite's run in a build folder as deep as a
# Debian build's (/build/reproducible-path/daradazev-<version>/obj-x86_64-linux-gnu),
# where a socket a test makes must still fit in an address (107 bytes).
DARADAZEV_SANITIZE_BUILD_DIR=${DARADAZEV_SANITIZE_BUILD_DIR:-$PWD/build-sanitize/reproducible-path/daradazev-1.0/obj-x86_64-linux-gnu} \
  ./run test --sanitize -LE second_build
