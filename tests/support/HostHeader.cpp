/*
 * Joins fixed header lines around the given drawing path; each line ends in CR LF, and an empty
 * path leaves a bare file= line.
 */
#include "tests/support/HostHeader.h"

std::string HostHeader(const std::string& drawing) {
    return "hq\r\n"
           "file=" + drawing + "\r\n"
           "hk 0\r\n"
           "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
           "hcw 2 2.5 3 4 5 6 7 8 9 10\r\n"
           "hch 2 2.5 3 4 5 6 7 8 9 10\r\n"
           "hcd 0 0 0.5 0.5 0.5 0.5 1 1 1 1\r\n"
           "hcc      1      1      2      2      3      3      4      4      5      5\r\n";
}
