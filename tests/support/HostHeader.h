// The header the host writes at the head of an exchange file, as it
// commonly is: the drawing's path, the scales, and text types 1 to 10 of
// widths and heights 2 to 10, type 3 being 3 x 3 with spacing 0.5 and
// colour 2. ASCII, so the same bytes in every 8-bit encoding.
#pragma once

#include <string>

std::string HostHeader(const std::string& drawing = "");
