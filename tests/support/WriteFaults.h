// Saves that fail: the faults the platform layer can put in a save's way,
// and two settings that tell an earlier settings file from a later one.
#pragma once

#include "app/SettingsFile.h"
#include "platform/Platform.h"

struct NamedWriteFault {
    const char* name;
    platform::WriteFault fault;
};

inline constexpr NamedWriteFault kWriteFaults[] = {
    {"create", platform::WriteFault::Create},
    {"write", platform::WriteFault::Write},
    {"replace", platform::WriteFault::Replace},
};

// What the settings file held before, and what a write tries to put in its
// place; they differ, so a write that went through shows.
TK417Settings EarlierSettings();
TK417Settings LaterSettings();
