#include "app/win32/FormLayer.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/win32/ControlClasses.h"
#include "app/win32/MessagePump.h"
#include "app/win32/ScrollBox.h"
#include "app/win32/WindowBasics.h"

const wchar_t* const ApplicationTitle = L"k417－任意サイズ→文字種変換";

namespace {

const int FirstControlId = 1000;
const int FontPixels = 13;

// As a dialog does: an edit reached from the keyboard has its text selected,
// so that what is typed replaces it.
void FocusWholly(HWND control) {
    SetFocus(control);
    if (HasClass(control, L"Edit")) SendMessageW(control, EM_SETSEL, 0, -1);
}

void RegisterClasses(WNDPROC formProc) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Common controls 6, so that the manifest's themed controls are used,
    // and the list.
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&common);
    RegisterWindowClass(FormClass, formProc, CS_HREDRAW | CS_VREDRAW);
    RegisterScrollBoxClasses();
}

DWORD BorderStyle(FormBorder border) {
    switch (border) {
        case FormBorder::Sizable: return WS_OVERLAPPEDWINDOW;
        case FormBorder::Single:
        case FormBorder::SizableDialog: break;
    }
    const DWORD frame = border == FormBorder::SizableDialog ? WS_THICKFRAME : 0;
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | frame;
}

bool IsGroupBox(HWND hwnd) {
    return HasClass(hwnd, L"Button") && (GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsPushButton(HWND hwnd) {
    return HasClass(hwnd, L"Button") &&
           (SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

}  // namespace

std::wstring WideOf(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

std::u16string TextOf(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

TForm::TForm(FormLayout layout)
    : makeLayout_([layout](const TTextMeasure&) { return layout; }), layout_(std::move(layout)) {}

TForm::TForm(LayoutMaker makeLayout) : makeLayout_(std::move(makeLayout)) {}

TForm::~TForm() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    if (tips_ && IsWindow(tips_)) DestroyWindow(tips_);
    if (latinFont_) DeleteObject(latinFont_);
    if (japaneseFont_) DeleteObject(japaneseFont_);
}

LRESULT CALLBACK TForm::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        form->hwnd_ = nullptr;
        for (Control& c : form->controls_) c.hwnd = nullptr;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    return form->HandleMessage(msg, wp, lp);
}

bool TForm::Create(HWND owner) {
    RegisterClasses(WindowProc);
    // Made for the system's DPI first; again if the window's monitor has another.
    dpi_ = WindowDpi(nullptr);
    MakeLayout();
    DWORD style = BorderStyle(layout_.border) | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    CreateWindowExW(exStyle, FormClass, layout_.caption.c_str(), style, CW_USEDEFAULT,
                    CW_USEDEFAULT, 0, 0, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd_) return false;
    if (WindowDpi(hwnd_) != dpi_) {
        dpi_ = WindowDpi(hwnd_);
        MakeLayout();
    }
    const SIZE outer = DesignSize();
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateControls();
    CreateTips();
    ApplyFonts();
    LayOut(true);
    return true;
}

// The fonts for the DPI, and the layout made around them. Controls already
// made take their rows' new places; their names and order stay.
void TForm::MakeLayout() {
    MakeFonts();
    layout_ = makeLayout_(TTextMeasure(hwnd_, latinFont_, dpi_));
    for (size_t i = 0; i < controls_.size() && i < layout_.controls.size(); ++i)
        controls_[i].row = layout_.controls[i];
}

int TForm::Scaled(int v) const { return MulDiv(v, dpi_, DesignDpi); }

// Arrow keys move the focus within a group (WS_GROUP up to the next one),
// and would move it onto a label as well: every label and group box is a
// group of its own, and so is whatever follows one.
void TForm::CreateControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    controls_.reserve(layout_.controls.size());
    bool afterLabel = true;
    for (const ControlRow& row : layout_.controls) {
        const ControlClass& cls = ClassOf(row.kind);
        DWORD style = WS_CHILD | WS_VISIBLE | cls.style;
        const bool container = row.kind == ControlKind::Panel || row.kind == ControlKind::ScrollBox;
        const bool label = row.kind == ControlKind::Label || row.kind == ControlKind::GroupBox;
        if (!container) {
            if (label || afterLabel) style |= WS_GROUP;
            afterLabel = label;
        }
        if (row.kind == ControlKind::Label) {
            style |= (row.flags & Centred) ? SS_CENTER : SS_LEFT;
            if (row.flags & MultiLine) style &= ~static_cast<DWORD>(SS_CENTERIMAGE);
        }
        if (row.kind == ControlKind::Edit)
            style |= (row.flags & ReadOnly) ? ES_READONLY : static_cast<DWORD>(WS_TABSTOP);
        if (row.kind == ControlKind::Button && (row.flags & DefaultButton))
            style = (style & ~static_cast<DWORD>(BS_PUSHBUTTON)) | BS_DEFPUSHBUTTON;
        HWND parent = row.parent.empty() ? hwnd_ : FindControl(row.parent);
        Control c{row, nullptr, FirstControlId + static_cast<int>(controls_.size())};
        c.hwnd = CreateWindowExW(cls.exStyle, cls.className, row.caption.c_str(), style, 0, 0, 0,
                                 0, parent ? parent : hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance,
                                 nullptr);
        if (row.kind == ControlKind::Panel && c.hwnd)
            SetWindowLongPtrW(c.hwnd, GWLP_USERDATA, row.flags & (FrozenTop | FrozenLeft));
        if (row.kind == ControlKind::Edit && c.hwnd) {
            if (row.maxLength > 0) SendMessageW(c.hwnd, EM_SETLIMITTEXT, row.maxLength, 0);
            ImmAssociateContext(c.hwnd, nullptr);  // numbers only: no input method
            if (HasHistory() && !(row.flags & ReadOnly))
                SetWindowSubclass(c.hwnd, HistoryEditProc, 0, reinterpret_cast<DWORD_PTR>(this));
        }
        if (row.kind == ControlKind::ListView && c.hwnd) CreateListColumns(c);
        byName_[row.name] = controls_.size();
        controls_.push_back(std::move(c));
    }
}

// One tooltip window for the form's tips. A group box lets the mouse through
// to its parent, so its tip is the parent's over the group's rectangle.
// Number boxes have a tip too, asked for when it shows: a text longer than
// the box was made for (a preset's 1.59375, a damaged settings file) shows
// whole there, so that nobody takes the cut one for it.
void TForm::CreateTips() {
    for (const Control& c : controls_) {
        const bool longText = c.row.kind == ControlKind::Edit && c.row.maxLength > 0;
        if ((c.row.tip.empty() && !longText) || !c.hwnd) continue;
        if (!tips_) {
            tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
            if (!tips_) return;
            // Long tips hold several lines; a tip stays while it is read.
            SendMessageW(tips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 20000);
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        if (c.row.kind == ControlKind::GroupBox) {
            tool.hwnd = GetParent(c.hwnd);
            tool.uId = static_cast<UINT_PTR>(c.id);
        } else {
            tool.uFlags |= TTF_IDISHWND;
            tool.hwnd = hwnd_;
            tool.uId = reinterpret_cast<UINT_PTR>(c.hwnd);
        }
        tool.lpszText = longText ? LPSTR_TEXTCALLBACKW : const_cast<wchar_t*>(c.row.tip.c_str());
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// The rectangles of the group boxes' tips, in their parents' coordinates.
void TForm::PlaceTips() {
    if (!tips_) return;
    // Lines break where the tip's text breaks them.
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, Scaled(600));
    for (const Control& c : controls_) {
        if (c.row.tip.empty() || c.row.kind != ControlKind::GroupBox) continue;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = GetParent(c.hwnd);
        tool.uId = static_cast<UINT_PTR>(c.id);
        GetWindowRect(c.hwnd, &tool.rect);
        MapWindowPoints(nullptr, tool.hwnd, reinterpret_cast<POINT*>(&tool.rect), 2);
        SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

bool TForm::OnTipText(NMHDR& header) {
    if (header.hwndFrom != tips_ || header.code != TTN_GETDISPINFOW) return false;
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    info.szText[0] = L'\0';
    info.lpszText = info.szText;
    HWND edit = reinterpret_cast<HWND>(header.idFrom);
    const Control* c = ControlById(GetDlgCtrlID(edit));
    if (!c || c->hwnd != edit || c->row.maxLength <= 0) return true;
    const std::u16string text = ControlText(c->row.name);
    if (text.size() > static_cast<size_t>(c->row.maxLength))
        lstrcpynW(info.szText, WideOf(text).c_str(), static_cast<int>(std::size(info.szText)));
    return true;
}

// Edits hold numbers and take the form's own font; every caption is
// Japanese and takes a Japanese UI font.
void TForm::MakeFonts() {
    if (latinFont_) DeleteObject(latinFont_);
    if (japaneseFont_) DeleteObject(japaneseFont_);
    latinFont_ = CreateFontW(-Scaled(FontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    japaneseFont_ = CreateFontW(-Scaled(FontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS UI Gothic");
}

void TForm::ApplyFonts() {
    for (const Control& c : controls_) {
        HFONT font = c.row.kind == ControlKind::Edit ? latinFont_ : japaneseFont_;
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (tips_) SendMessageW(tips_, WM_SETFONT, reinterpret_cast<WPARAM>(japaneseFont_), TRUE);
}

// Controls on the form follow its size by their flags; those inside panels
// keep their places and are placed only when created or rescaled.
void TForm::LayOut(bool everything) {
    if (!hwnd_ || IsIconic(hwnd_)) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int dw = client.right - Scaled(layout_.clientWidth);
    const int dh = client.bottom - Scaled(layout_.clientHeight);
    for (const Control& c : controls_) {
        const ControlRow& s = c.row;
        if (!everything && !s.parent.empty()) continue;
        int x = Scaled(s.x), y = Scaled(s.y), w = Scaled(s.w), h = Scaled(s.h);
        if (s.parent.empty()) {
            if (s.flags & FollowWidth) w += dw;
            if (s.flags & FollowHeight) h += dh;
            if (s.flags & StayAtBottom) y += dh;
            if (s.flags & StayAtRight) x += dw;
        }
        SetWindowPos(c.hwnd, nullptr, x, y, std::max(w, 0), std::max(h, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (s.kind == ControlKind::ListView) SetListColumns(c);
    }
    if (everything) PlaceTips();
    for (const Control& c : controls_)
        if (c.row.kind == ControlKind::ScrollBox) SendMessageW(c.hwnd, ContentChangedMessage, 0, 0);
}

LRESULT TForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
            return 0;
        case WM_NOTIFY: return OnNotify(*reinterpret_cast<NMHDR*>(lp));
        case WM_CONTEXTMENU: OnContextMenu(reinterpret_cast<HWND>(wp), lp); return 0;
        case ShortcutKeyMessage: return ShortcutKey(*reinterpret_cast<const MSG*>(lp));
        case DM_GETDEFID: {
            // Enter presses the focused push button, else the default one.
            HWND focus = GetFocus();
            if (IsPushButton(focus) && IsChild(hwnd_, focus))
                return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
            const Control* def = ButtonWith(DefaultButton);
            return def ? MAKELRESULT(def->id, DC_HASDEFID) : 0;
        }
        case WM_NEXTDLGCTL: {
            // Mnemonics of group boxes move the focus through this, as in a dialog.
            HWND target = LOWORD(lp) ? reinterpret_cast<HWND>(wp) : NextTabStop(GetFocus(), wp != 0);
            if (target) FocusWholly(target);
            return 0;
        }
        case WM_CLOSE: Close(); return 0;
        case WM_SIZE: LayOut(false); return 0;
        case WM_WINDOWPOSCHANGED:
            // Maximising sets its style before it moves the window.
            if (!IsZoomed(hwnd_) && !IsIconic(hwnd_)) GetWindowRect(hwnd_, &restored_);
            return DefWindowProcW(hwnd_, msg, wp, lp);
        case WM_GETMINMAXINFO: {
            const SIZE least = MinimumSize();
            auto& info = *reinterpret_cast<MINMAXINFO*>(lp);
            info.ptMinTrackSize.x = std::max(info.ptMinTrackSize.x, least.cx);
            info.ptMinTrackSize.y = std::max(info.ptMinTrackSize.y, least.cy);
            return 0;
        }
        case WM_SYSCOMMAND:
            // Without a minimise box a form is never minimised, whatever asks.
            if ((wp & 0xFFF0) == SC_MINIMIZE && !(GetWindowLongW(hwnd_, GWL_STYLE) & WS_MINIMIZEBOX))
                return 0;
            return DefWindowProcW(hwnd_, msg, wp, lp);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return OnCtlColor(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
        case WM_ACTIVATE:
            if (HIWORD(wp) == 0) OnActivate(LOWORD(wp) != WA_INACTIVE);
            return 0;
        case WM_SETFOCUS: OnActivate(true); return 0;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wp), *reinterpret_cast<RECT*>(lp));
            return 0;
        case WM_DESTROY:
            if (endsProgram_) PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(hwnd_, msg, wp, lp);
    }
}

void TForm::OnCommand(int id, int code, HWND from) {
    (void)from;
    if (id == IDCANCEL) {
        if (const Control* cancel = ButtonWith(CancelButton)) PressButton(cancel);
        else Close();
        return;
    }
    if (id == IDOK) {
        PressButton(ButtonWith(DefaultButton));
        return;
    }
    const Control* c = ControlById(id);
    if (c && code == BN_CLICKED &&
        (c->row.kind == ControlKind::Button || c->row.kind == ControlKind::CheckBox))
        ControlClick(c->row.name);
    if (c && code == EN_CHANGE && c->row.kind == ControlKind::Edit) ControlChange(c->row.name);
    if (c && code == EN_KILLFOCUS && c->row.kind == ControlKind::Edit) ControlExit(c->row.name);
}

LRESULT TForm::OnNotify(NMHDR& header) {
    if (OnTipText(header)) return 0;
    if (const Control* list = ListOf(header.hwndFrom)) return OnListNotify(*list, header);
    return 0;
}

const TForm::Control* TForm::ControlById(int id) const {
    size_t index = static_cast<size_t>(id - FirstControlId);
    return id >= FirstControlId && index < controls_.size() ? &controls_[index] : nullptr;
}

// A group box's mnemonic leads to the first control after it in the table,
// wherever that lies: with frozen headings the group's caption and its
// edits are in different panels.
HWND TForm::NextTabStop(HWND from, bool previous) const {
    const Control* group = from && IsGroupBox(from) ? ControlById(GetDlgCtrlID(from)) : nullptr;
    if (group && group->hwnd == from && !previous) {
        for (size_t i = static_cast<size_t>(group - controls_.data()) + 1; i < controls_.size(); ++i) {
            HWND h = controls_[i].hwnd;
            const bool tabStop = h && (GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP);
            if (tabStop && IsWindowVisible(h) && IsWindowEnabled(h)) return h;
        }
    }
    return GetNextDlgTabItem(hwnd_, from, previous);
}

const TForm::Control* TForm::ButtonWith(unsigned flag) const {
    for (const Control& c : controls_)
        if (c.row.kind == ControlKind::Button && (c.row.flags & flag)) return &c;
    return nullptr;
}

void TForm::PressButton(const Control* button) {
    if (button && IsWindowEnabled(button->hwnd)) ControlClick(button->row.name);
}

// Read-only edits take the system's read-only colour, so that only the
// boxes one may type into are white.
LRESULT TForm::OnCtlColor(HDC dc, HWND control) {
    const Control* c = ControlById(GetDlgCtrlID(control));
    if (c && c->row.kind == ControlKind::Edit) {
        const int colour = (c->row.flags & ReadOnly) ? COLOR_3DFACE : COLOR_WINDOW;
        SetBkColor(dc, GetSysColor(colour));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
    }
    SetBkColor(dc, MoneyGreen);
    return reinterpret_cast<LRESULT>(MoneyGreenBrush());
}

// A plain window forgets its focused control when it loses activation.
void TForm::OnActivate(bool active) {
    HWND focus = GetFocus();
    if (!active) {
        if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
        return;
    }
    if (focus && IsChild(hwnd_, focus)) return;
    HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_)
                      ? lastFocus_
                      : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (target) SetFocus(target);
}

void TForm::OnDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    // The old fonts stay selected in the controls until the new ones are set.
    HFONT oldLatin = latinFont_, oldJapanese = japaneseFont_;
    latinFont_ = japaneseFont_ = nullptr;
    MakeLayout();
    ApplyFonts();
    DeleteObject(oldLatin);
    DeleteObject(oldJapanese);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut(true);
}

void TForm::Show(bool activate) {
    if (!hwnd_) return;
    FormShow();
    lastFocus_ = nullptr;
    if (activate) {
        ShowWindow(hwnd_, SW_SHOW);
        SetForegroundWindow(hwnd_);
        HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
        if (first) FocusWholly(first);
    } else {
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    }
    FormShown();
}

void TForm::Activate() {
    if (!Showing()) return;
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
}

void TForm::ShowModal() {
    if (!hwnd_) return;
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    if (owner) EnableWindow(owner, FALSE);
    inModal_ = true;
    Show();
    MSG msg{};
    while (inModal_ && hwnd_) {
        if (!PumpOneMessage(msg)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
    }
    inModal_ = false;
    if (owner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

void TForm::Close() {
    if (closing_ || !hwnd_) return;
    closing_ = true;
    FormClose();
    if (inModal_) {
        // The owner comes back before we hide, so that it is the one activated.
        HWND owner = GetWindow(hwnd_, GW_OWNER);
        if (owner) EnableWindow(owner, TRUE);
        inModal_ = false;
    }
    if (destroyOnClose_) DestroyWindow(hwnd_);
    else ShowWindow(hwnd_, SW_HIDE);
    closing_ = false;
}

bool TForm::Showing() const { return hwnd_ && IsWindowVisible(hwnd_); }

SIZE TForm::OuterSize(int clientWidth, int clientHeight) const {
    RECT outer{0, 0, Scaled(clientWidth), Scaled(clientHeight)};
    if (hwnd_)
        AdjustWindowRectEx(&outer, GetWindowLongW(hwnd_, GWL_STYLE), FALSE,
                           GetWindowLongW(hwnd_, GWL_EXSTYLE));
    return {outer.right - outer.left, outer.bottom - outer.top};
}

SIZE TForm::DesignSize() const { return OuterSize(layout_.clientWidth, layout_.clientHeight); }

SIZE TForm::MinimumSize() const {
    if (!layout_.minClientWidth && !layout_.minClientHeight) return {0, 0};
    return OuterSize(layout_.minClientWidth, layout_.minClientHeight);
}
