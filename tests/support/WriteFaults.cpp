/*
 * Builds two settings that differ only in entry 4 of JWWset, 3.5 against 9.0.
 */
#include "tests/support/WriteFaults.h"

TK417Settings EarlierSettings() {
    TK417Settings s;
    s.JWWset[4] = 3.5;
    return s;
}

TK417Settings LaterSettings() {
    TK417Settings s;
    s.JWWset[4] = 9.0;
    return s;
}
