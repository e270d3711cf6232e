# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by .ci/run after `./run test`: every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer. The tests that build the
# game a second time (label second_build) build it without the sanitizers
# whatever tree runs them, and `./run test` has just run them: not twice.
./run test --sanitize -LE second_build
