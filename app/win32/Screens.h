// The monitors' work areas, where the forms are placed.
#pragma once

#include <windows.h>

#include <vector>

#include "app/WindowPlace.h"

// Work areas of every monitor attached now.
std::vector<TScreenRect> WorkAreas();
TScreenRect WorkAreaOf(HMONITOR monitor);
