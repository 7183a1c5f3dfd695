#include "app/win32/ControlClasses.h"

#include <commctrl.h>

#include "app/win32/ScrollBox.h"

namespace {

const ControlClass controlClasses[] = {
    // Centred vertically: Japanese fonts differ much in line height.
    {ControlKind::Label, L"STATIC", SS_NOPREFIX | SS_CENTERIMAGE, 0},
    {ControlKind::Edit, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {ControlKind::CheckBox, L"BUTTON", BS_AUTOCHECKBOX | BS_NOTIFY | WS_TABSTOP, 0},
    {ControlKind::Button, L"BUTTON", BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, 0},
    {ControlKind::GroupBox, L"BUTTON", BS_GROUPBOX, 0},
    // Frozen panels lie over the content: each paints only its own part.
    {ControlKind::Panel, PanelClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT},
    {ControlKind::ScrollBox, ScrollBoxClass, WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
     WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE},
    // Rows come from the form on demand, so any number shows at once; the
    // rows chosen stay marked while the focus is elsewhere.
    {ControlKind::ListView, WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_TABSTOP,
     WS_EX_CLIENTEDGE},
};

}  // namespace

const ControlClass& ClassOf(ControlKind kind) {
    for (const ControlClass& c : controlClasses)
        if (c.kind == kind) return c;
    return controlClasses[0];
}
