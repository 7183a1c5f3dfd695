// The message loop of the program: keyboard navigation, Enter and Escape go
// through IsDialogMessage for our forms.
#pragma once

#include <windows.h>

// Returns the quit code.
int RunMessageLoop();
// One message through the same path; false when it was WM_QUIT.
bool PumpOneMessage(MSG& msg);
// Handles every message already queued, without waiting.
void PumpPendingMessages();
