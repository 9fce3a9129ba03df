#pragma once

#include <cstdio>
#include <cstdlib>

// A property of the code under fuzzing. When it fails, the condition and its
// place are printed and the program aborts, so libFuzzer keeps the input as a
// crash artifact.
#define FUZZ_CHECK(condition)                                                                    \
  do {                                                                                           \
    if (!(condition)) {                                                                          \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);     \
      std::abort();                                                                              \
    }                                                                                            \
  } while (false)
