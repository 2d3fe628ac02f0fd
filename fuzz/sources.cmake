# The fuzz sources, relative to fuzz/: one harness per file, and their shared support. Read by
# fuzz/CMakeLists.txt (the libFuzzer programs) and tests/CMakeLists.txt (the corpus replay).
set(KORVANA_FUZZ_HARNESSES
    backup_check.cpp
    invoice_number.cpp
    locale_number.cpp
    number_forms.cpp
    short_date.cpp
    vat_rate.cpp)
set(KORVANA_FUZZ_SUPPORT
    support/harness.cpp
    support/harness.h
    support/number_checks.cpp
    support/number_checks.h)
