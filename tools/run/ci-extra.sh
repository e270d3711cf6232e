# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by .ci/run after `./run test`: every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
./run test --sanitize
