# Sourced by sanitize.sh and fuzz.sh: the options of the instrumented runs.
# Expects $root to be the checkout.

# intercept_tls_get_addr=0: the runtime guesses where a dlopen'ed library's
# dynamic TLS block begins from its offset in the page, and a block that
# happens to sit at offset 16 (libjpeg's, loaded by Qt's JPEG plug-in; whether
# it does depends on heap layout, so on the installed fonts and the length of
# the working directory) is taken for an old glibc layout: the leak checker
# then scans a wild range and dies with "Tracer caught signal 11" after the
# test has passed. With the interception off those blocks are still plain heap
# chunks reached from the thread's DTV, so real leaks are still reported.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
# Leaks inside Qt's and fontconfig's own caches are theirs, listed in the
# suppressions file; anything of ours still fails.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
