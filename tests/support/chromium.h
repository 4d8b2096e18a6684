// Where the browser the page tests drive is: QUELVANOS_CHROMIUM, else chromium on PATH.
#ifndef QUELVANOS_TESTS_CHROMIUM_H
#define QUELVANOS_TESTS_CHROMIUM_H

#include <string>

// The browser's path, or empty when there is none (the tests then fail and say how to get one).
std::string chromium();

#endif
