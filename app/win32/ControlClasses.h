// The window class and styles of each kind of control the forms make.
#pragma once

#include <windows.h>

#include "app/win32/FormLayer.h"

struct ControlClass {
    ControlKind kind;
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

const ControlClass& ClassOf(ControlKind kind);
