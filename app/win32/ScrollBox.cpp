#include "app/win32/ScrollBox.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/win32/FormLayer.h"
#include "app/win32/WindowBasics.h"

namespace {

const int ScrollLine = 24;  // one row of the range tables

// A child asks its scroll box to bring it into view (lParam: the child).
const UINT KeepVisibleMessage = WM_APP + 1;

unsigned FrozenFlags(HWND panel) {
    return static_cast<unsigned>(GetWindowLongPtrW(panel, GWLP_USERDATA)) & (FrozenTop | FrozenLeft);
}

std::vector<HWND> PanelsOf(HWND box) {
    std::vector<HWND> panels;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        panels.push_back(child);
    return panels;
}

HWND ContentOf(HWND box) {
    for (HWND panel : PanelsOf(box))
        if (!FrozenFlags(panel)) return panel;
    return nullptr;
}

// The bands along the top and the left that the frozen panels cover.
SIZE FrozenBands(HWND box) {
    SIZE bands{0, 0};
    for (HWND panel : PanelsOf(box)) {
        RECT r{};
        GetWindowRect(panel, &r);
        if (FrozenFlags(panel) & FrozenLeft) bands.cx = std::max<LONG>(bands.cx, r.right - r.left);
        if (FrozenFlags(panel) & FrozenTop) bands.cy = std::max<LONG>(bands.cy, r.bottom - r.top);
    }
    return bands;
}

int ScrollPos(HWND box, int bar) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(box, bar, &si);
    return si.nPos;
}

// Windows clamps what we set, so the panels follow the positions read back.
void MoveContent(HWND box) {
    const int x = ScrollPos(box, SB_HORZ), y = ScrollPos(box, SB_VERT);
    for (HWND panel : PanelsOf(box)) {
        const unsigned frozen = FrozenFlags(panel);
        SetWindowPos(panel, nullptr, (frozen & FrozenLeft) ? 0 : -x, (frozen & FrozenTop) ? 0 : -y, 0,
                     0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void SetScrollPosition(HWND box, int bar, int pos) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(box, bar, &si, TRUE);
}

void UpdateScrollRanges(HWND box) {
    HWND content = ContentOf(box);
    if (!content || GetWindowLongPtrW(box, GWLP_USERDATA)) return;
    SetWindowLongPtrW(box, GWLP_USERDATA, 1);  // showing a bar resizes us: no recursion
    RECT size{};
    GetWindowRect(content, &size);
    const int width = size.right - size.left, height = size.bottom - size.top;
    // The view without bars and with both tells how much room each bar
    // takes; a bar the content needs narrows the view, which may make the
    // other needed too. Decided from the whole view, so a bar shown at a
    // smaller size never stays when the content fits.
    RECT bare{}, barred{};
    ShowScrollBar(box, SB_BOTH, FALSE);
    GetClientRect(box, &bare);
    ShowScrollBar(box, SB_BOTH, TRUE);
    GetClientRect(box, &barred);
    bool across = width > bare.right, down = height > bare.bottom;
    down = down || (across && height > barred.bottom);
    across = across || (down && width > barred.right);
    ShowScrollBar(box, SB_HORZ, across);
    ShowScrollBar(box, SB_VERT, down);
    RECT view{};
    GetClientRect(box, &view);
    SCROLLINFO h{sizeof h, SIF_RANGE | SIF_PAGE, 0, width - 1, static_cast<UINT>(view.right), 0, 0};
    SetScrollInfo(box, SB_HORZ, &h, TRUE);
    SCROLLINFO v{sizeof v, SIF_RANGE | SIF_PAGE, 0, height - 1, static_cast<UINT>(view.bottom), 0, 0};
    SetScrollInfo(box, SB_VERT, &v, TRUE);
    SetWindowLongPtrW(box, GWLP_USERDATA, 0);
    MoveContent(box);
}

void OnScroll(HWND box, int bar, int code) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(box, bar, &si);
    int line = MulDiv(ScrollLine, WindowDpi(box), DesignDpi);
    // A page is what scrolls past: the view less the frozen band.
    const SIZE bands = FrozenBands(box);
    const int band = bar == SB_HORZ ? bands.cx : bands.cy;
    const int page = std::max(static_cast<int>(si.nPage) - band, line);
    int pos = si.nPos;
    switch (code) {
        case SB_LINEUP: pos -= line; break;
        case SB_LINEDOWN: pos += line; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_THUMBTRACK:  // the content moves while the thumb is dragged
        case SB_THUMBPOSITION: pos = si.nTrackPos; break;
        case SB_TOP: pos = si.nMin; break;
        case SB_BOTTOM: pos = si.nMax; break;
        default: return;
    }
    SetScrollPosition(box, bar, pos);
    MoveContent(box);
}

// Tab may land on an edit outside the visible part, or under a frozen
// band: scroll it in.
void KeepVisible(HWND box, HWND control) {
    HWND content = ContentOf(box);
    if (!content || !IsChild(content, control)) return;
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, content, reinterpret_cast<POINT*>(&r), 2);
    RECT view{};
    GetClientRect(box, &view);
    const SIZE bands = FrozenBands(box);
    int margin = MulDiv(4, WindowDpi(box), DesignDpi);
    // The content from pos + band up to pos + page is in sight.
    auto fit = [margin](int pos, int lo, int hi, int band, int page) {
        if (lo - margin < pos + band) return lo - margin - band;
        if (hi + margin > pos + page) return std::min(lo - margin - band, hi + margin - page);
        return pos;
    };
    SetScrollPosition(box, SB_HORZ,
                      fit(ScrollPos(box, SB_HORZ), r.left, r.right, bands.cx, view.right));
    SetScrollPosition(box, SB_VERT,
                      fit(ScrollPos(box, SB_VERT), r.top, r.bottom, bands.cy, view.bottom));
    MoveContent(box);
}

// Panels and scroll boxes pass their children's notifications to the form.
bool IsForwarded(UINT msg) {
    return msg == WM_COMMAND || msg == WM_NOTIFY || msg == WM_CTLCOLORSTATIC ||
           msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORBTN;
}

LRESULT ForwardToForm(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return SendMessageW(GetAncestor(hwnd, GA_ROOT), msg, wp, lp);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && (HIWORD(wp) == EN_SETFOCUS || HIWORD(wp) == BN_SETFOCUS))
        SendMessageW(GetParent(hwnd), KeepVisibleMessage, 0, lp);
    if (IsForwarded(msg)) return ForwardToForm(hwnd, msg, wp, lp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK ScrollBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
        case ContentChangedMessage: UpdateScrollRanges(hwnd); return 0;
        case WM_HSCROLL: OnScroll(hwnd, SB_HORZ, LOWORD(wp)); return 0;
        case WM_VSCROLL: OnScroll(hwnd, SB_VERT, LOWORD(wp)); return 0;
        case WM_MOUSEWHEEL: {
            int steps = -GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3;
            for (int i = 0; i < std::abs(steps); ++i)
                OnScroll(hwnd, SB_VERT, steps > 0 ? SB_LINEDOWN : SB_LINEUP);
            return 0;
        }
        case KeepVisibleMessage: KeepVisible(hwnd, reinterpret_cast<HWND>(lp)); return 0;
        default: break;
    }
    if (IsForwarded(msg)) return ForwardToForm(hwnd, msg, wp, lp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

void RegisterScrollBoxClasses() {
    RegisterWindowClass(PanelClass, PanelProc, 0);
    RegisterWindowClass(ScrollBoxClass, ScrollBoxProc, 0);
}
