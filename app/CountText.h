// Counts as the window writes them for the user.
#pragma once

#include <string>

// IntToText with the digits in groups of three from 1,000 on (200,000).
// Files and k417cli keep plain numbers.
std::u16string CountText(int n);
