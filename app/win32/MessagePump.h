// The message loop of the program: a form sees the keys for its controls
// first (its shortcuts), then keyboard navigation, Enter and Escape go
// through IsDialogMessage.
#pragma once

#include <windows.h>

// Returns the quit code.
int RunMessageLoop();
// One message through the same path; false when it was WM_QUIT.
bool PumpOneMessage(MSG& msg);
// Handles every message already queued, without waiting.
void PumpPendingMessages();
