// What a form answers besides its controls' own behaviour: its shortcut
// keys, context menus from the keyboard, its history in place of the
// edits' one-step undo, and popup menus.
#include "app/win32/FormLayer.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

// Ctrl+Z and Ctrl+Y reach the form as these characters, whatever the
// keyboard's layout.
const WPARAM ctrlZ = 0x1A, ctrlY = 0x19;

bool Held(int key) { return GetKeyState(key) < 0; }

bool OpensContextMenu(const MSG& msg) {
    return (msg.message == WM_KEYDOWN && msg.wParam == VK_APPS) ||
           (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F10 && Held(VK_SHIFT));
}

bool ContextKeyUp(const MSG& msg) {
    return (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) &&
           (msg.wParam == VK_APPS || msg.wParam == VK_F10);
}

// The items of an edit's menu, as Windows names them, with Redo beside Undo.
enum EditMenuItem { MenuUndo = 1, MenuRedo, MenuCut, MenuCopy, MenuPaste, MenuClear, MenuSelectAll };

}  // namespace

// Shift+F10 and the Application key open the focused control's menu, the
// same way on every system; their release must not open it again.
bool TForm::ShortcutKey(const MSG& msg) {
    if (OpensContextMenu(msg)) {
        contextKeyDown_ = true;
        SendMessageW(msg.hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(msg.hwnd), -1);
        return true;
    }
    if (contextKeyDown_ && ContextKeyUp(msg)) {
        contextKeyDown_ = false;
        return true;
    }
    if (!HasHistory() || msg.message != WM_CHAR) return false;
    if (msg.wParam == ctrlZ) {
        if (Held(VK_SHIFT)) Redo();
        else Undo();
        return true;
    }
    if (msg.wParam == ctrlY) {
        Redo();
        return true;
    }
    return false;
}

void TForm::OnContextMenu(HWND control, LPARAM at) {
    const Control* c = ControlById(GetDlgCtrlID(control));
    if (!c || c->hwnd != control) return;
    ContextMenu(c->row.name, {GET_X_LPARAM(at), GET_Y_LPARAM(at)}, at == -1);
}

LRESULT CALLBACK TForm::HistoryEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                        DWORD_PTR data) {
    TForm* form = reinterpret_cast<TForm*>(data);
    switch (msg) {
        case WM_UNDO:
        case EM_UNDO: form->Undo(); return TRUE;
        case EM_CANUNDO: return form->CanUndo();
        case WM_CONTEXTMENU: {
            POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            if (lp == -1) {
                RECT r{};
                GetWindowRect(hwnd, &r);
                at = {r.left, r.bottom};
            }
            form->ShowEditMenu(hwnd, at);
            return 0;
        }
        case WM_NCDESTROY: RemoveWindowSubclass(hwnd, HistoryEditProc, 0); break;
        default: break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// The edit's own menu would offer its one-step undo; this one offers the
// form's.
void TForm::ShowEditMenu(HWND edit, POINT at) {
    SetFocus(edit);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selection = start != end;
    struct Item {
        const wchar_t* text;  // null: a separator
        int id;
        bool enabled;
    };
    const Item items[] = {
        {L"元に戻す(&U)", MenuUndo, CanUndo()},
        {L"やり直し(&R)", MenuRedo, CanRedo()},
        {nullptr, 0, false},
        {L"切り取り(&T)", MenuCut, selection},
        {L"コピー(&C)", MenuCopy, selection},
        {L"貼り付け(&P)", MenuPaste, IsClipboardFormatAvailable(CF_UNICODETEXT) != 0},
        {L"削除(&D)", MenuClear, selection},
        {nullptr, 0, false},
        {L"すべて選択(&A)", MenuSelectAll, GetWindowTextLengthW(edit) > 0},
    };
    HMENU menu = CreatePopupMenu();
    for (const Item& item : items)
        AppendMenuW(menu, item.text ? MF_STRING | (item.enabled ? 0u : MF_GRAYED) : MF_SEPARATOR,
                    static_cast<UINT_PTR>(item.id), item.text);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
    DestroyMenu(menu);
    switch (chosen) {
        case MenuUndo: Undo(); break;
        case MenuRedo: Redo(); break;
        case MenuCut: SendMessageW(edit, WM_CUT, 0, 0); break;
        case MenuCopy: SendMessageW(edit, WM_COPY, 0, 0); break;
        case MenuPaste: SendMessageW(edit, WM_PASTE, 0, 0); break;
        case MenuClear: SendMessageW(edit, WM_CLEAR, 0, 0); break;
        case MenuSelectAll: SendMessageW(edit, EM_SETSEL, 0, -1); break;
        default: break;
    }
}

int TForm::ChooseFromMenu(const std::vector<std::wstring>& items, POINT at, bool upward) {
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < items.size(); ++i)
        AppendMenuW(menu, MF_STRING, i + 1, items[i].c_str());
    const UINT align = TPM_LEFTALIGN | (upward ? TPM_BOTTOMALIGN : TPM_TOPALIGN);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | align, at.x, at.y, 0,
                                      hwnd_, nullptr);
    DestroyMenu(menu);
    return chosen;
}
