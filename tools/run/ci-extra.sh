# Sourced by .ci/run after `./run test`: every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
./run test --sanitize
