/*
 * Takes messages from the thread's queue, waiting or not, and hands each to DispatchOne, where the
 * form's shortcuts and dialog navigation may use it up before ordinary dispatch.
 */
#include "app/win32/MessagePump.h"

#include "app/win32/WindowBasics.h"

namespace {

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

bool DispatchOne(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && HasClass(root, FormClass)) {
        if (IsKeyMessage(msg.message) &&
            SendMessageW(root, ShortcutKeyMessage, 0, reinterpret_cast<LPARAM>(&msg)))
            return true;
        if (IsDialogMessageW(root, &msg)) return true;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

}  // namespace

bool PumpOneMessage(MSG& msg) {
    // GetMessageW gives -1 on an error, which ends the loop as WM_QUIT does.
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
    return DispatchOne(msg);
}

void PumpPendingMessages() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Posted again, because taking WM_QUIT off the queue here would leave the outer loop
        // running.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DispatchOne(msg);
    }
}

int RunMessageLoop() {
    MSG msg{};
    while (PumpOneMessage(msg)) {
    }
    return static_cast<int>(msg.wParam);
}
