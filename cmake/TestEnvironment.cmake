# The sanitizers' settings, in one place for every test and every program a test starts.
# LeakSanitizer takes the system-library suppressions and no __tls_get_addr hook: this
# toolchain's hook now and then records a bogus dynamic TLS block and then crashes in the final
# leak scan (static TLS is still scanned).
set(VELTA_LSAN_FLAGS "print_suppressions=0:intercept_tls_get_addr=0")
set(VELTA_TEST_ENVIRONMENT
    "VELTA_DB_PASSWORD="
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:${VELTA_LSAN_FLAGS}")
