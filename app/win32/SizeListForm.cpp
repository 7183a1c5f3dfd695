#include "app/win32/SizeListForm.h"

#include <algorithm>
#include <numeric>

#include "app/PreviewSummary.h"
#include "app/win32/Screens.h"
#include "app/win32/WindowBasics.h"

namespace {

const wchar_t* const listName = L"ListView1";
const char16_t* const assignHint =
    u"選んだ行は、右クリックか［割り当て］で文字種に割り当てられます（Ctrl+Z で元に戻せます）";

// Opened at a width where each heading has room beside its sort arrow and
// the list's vertical bar, and 理由 has the rest; made smaller, 理由
// narrows first, down to the least width, where every column still fits.
FormLayout SizeListLayout() {
    FormLayout layout{L"任意サイズ文字の一覧", 760, 440, FormBorder::SizableDialog, {}, 450, 320};
    auto& c = layout.controls;
    ControlRow list{listName, ControlKind::ListView, L"", 8, 8, 744, 272, FollowWidth | FollowHeight};
    list.columns = {{L"横", 52, true},     {L"縦", 52, true},     {L"間隔", 56, true},
                    {L"色", 40, true},     {L"文字数", 64, true}, {L"変換先", 76},
                    {L"理由", 60}};
    c.push_back(list);
    // Under the rows: the totals, the whole reason of the row with the
    // focus (its cell is often cut), what the last assignment did.
    c.push_back({L"LabelTotals", ControlKind::Label, L"", 8, 284, 744, 18, FollowWidth | StayAtBottom});
    c.push_back({L"LabelReason", ControlKind::Label, L"", 8, 304, 744, 34,
                 FollowWidth | StayAtBottom | MultiLine});
    c.push_back({L"LabelNotice", ControlKind::Label, L"", 8, 342, 744, 50,
                 FollowWidth | StayAtBottom | MultiLine});
    // Enter opens the menu, as the button does; Escape closes the list alone.
    c.push_back({L"Button1", ControlKind::Button, L"割り当て (&A)", 8, 402, 110, 30,
                 DefaultButton | StayAtBottom});
    c.push_back({L"Button2", ControlKind::Button, L"閉じる", 667, 402, 85, 30,
                 CancelButton | StayAtBottom | StayAtRight});
    return layout;
}

// "文字種３に割り当て(&3)" … "文字種10に割り当て(&0)": a digit picks the type.
std::vector<std::wstring> AssignMenuItems() {
    std::vector<std::wstring> items;
    for (int k = 1; k <= 10; ++k)
        items.push_back(WideOf(TextTypeCaption(k)) + L"に割り当て(&" + std::to_wstring(k % 10) + L")");
    return items;
}

TScreenRect ScreenRectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

TSizeListForm::TSizeListForm(const TSizeCensus& census, const TCensusCount& count,
                             TSizeListActions actions)
    : TForm(SizeListLayout()), census_(census), count_(count), actions_(std::move(actions)) {}

void TSizeListForm::Open(const TSizeListState& state, bool activate) {
    if (!opened_) {
        opened_ = true;
        order_.resize(census_.sizes.size());
        std::iota(order_.begin(), order_.end(), 0);
        SetListRowCount(listName, static_cast<int>(order_.size()));
        SetListColumnWidths(listName, std::vector<int>(std::begin(state.ColumnWidths),
                                                       std::end(state.ColumnWidths)));
        if (state.SortColumn >= 0) Sort(state.SortColumn, state.Descending);
        // Where the keys act: the first row, not chosen yet.
        if (!order_.empty()) SelectListRows(listName, {}, 0);
        ShowNotice(u"");
        PlaceFirst(state);
    }
    FitToWorkArea();
    if (!Showing()) Show(activate);
    else if (activate) Activate();
    if (activate) FocusControl(listName);
    // The focus rectangle shows from the start, not only after a key.
    SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

// A size too small to use (0, a damaged file) is the list's own.
void TSizeListForm::PlaceFirst(const TSizeListState& state) {
    const SIZE design = DesignSize(), least = MinimumSize();
    int width = MulDiv(state.Width, Dpi(), DesignDpi), height = MulDiv(state.Height, Dpi(), DesignDpi);
    if (width < least.cx) width = design.cx;
    if (height < least.cy) height = design.cy;
    if (state.Placed) {
        SetBounds(state.Left, state.Top, width, height);
        return;
    }
    RECT owner{};
    GetWindowRect(GetWindow(Handle(), GW_OWNER), &owner);
    const TScreenRect beside = BesideOf(ScreenRectOf(owner), {width, height}, NearestWorkArea(owner),
                                        {least.cx, least.cy});
    SetBounds(beside.left, beside.top, beside.Width(), beside.Height());
}

void TSizeListForm::Follow(bool typesHold) {
    typesHold_ = typesHold;
    SetControlText(L"LabelTotals",
                   typesHold ? SizeTotalsText(census_, count_) : SizeTotalsWithoutTypesText(census_));
    ShowFocusedReason();
    RefreshList(listName);
}

void TSizeListForm::ShowFocusedReason() {
    const std::u16string reason =
        ListCellText(listName, ListFocus(listName), static_cast<int>(SizeColumn::Reason));
    SetControlText(L"LabelReason", reason.empty() ? u"" : u"理由：" + reason);
}

void TSizeListForm::ListFocusChange(const std::wstring&, int) { ShowFocusedReason(); }

void TSizeListForm::ShowNotice(const std::u16string& notice) {
    SetControlText(L"LabelNotice", notice.empty() ? assignHint : notice);
}

TSizeListState TSizeListForm::State(const TSizeListState& before) const {
    if (!opened_) return before;
    TSizeListState state;
    const RECT r = Bounds();
    state.Placed = true;
    state.Left = r.left;
    state.Top = r.top;
    state.Width = MulDiv(r.right - r.left, DesignDpi, Dpi());
    state.Height = MulDiv(r.bottom - r.top, DesignDpi, Dpi());
    state.SortColumn = sortColumn_;
    state.Descending = descending_;
    state.Open = Showing();
    const std::vector<int> widths = ListColumnWidths(listName);
    for (int c = 0; c < kSizeColumns && c < static_cast<int>(widths.size()); ++c)
        state.ColumnWidths[c] = widths[c];
    return state;
}

std::vector<int> TSizeListForm::SelectedEntries() const {
    std::vector<int> entries;
    for (int row : ListSelection(listName))
        if (row < static_cast<int>(order_.size())) entries.push_back(order_[row]);
    return entries;
}

// While OK would refuse a bound, it converts nothing: no type, no reason.
bool TSizeListForm::ShowsTypes(SizeColumn column) const {
    return typesHold_ || (column != SizeColumn::Type && column != SizeColumn::Reason);
}

void TSizeListForm::ControlClick(const std::wstring& name) {
    if (name == L"Button1") {
        RECT button{};
        GetWindowRect(FindControl(L"Button1"), &button);
        ShowAssignMenu({button.left, button.top}, true);
    } else if (name == L"Button2") {
        Close();
    }
}

std::u16string TSizeListForm::ListCellText(const std::wstring&, int row, int column) const {
    if (row < 0 || row >= static_cast<int>(order_.size()) || column < 0 || column >= kSizeColumns)
        return {};
    const SizeColumn shown = static_cast<SizeColumn>(column);
    return ShowsTypes(shown) ? SizeCellText(census_, count_, order_[row], shown) : u"";
}

// As Windows lists do: a first click sorts ascending, the next one on the
// same heading descending. The rows chosen stay chosen.
void TSizeListForm::ListColumnClick(const std::wstring&, int column) {
    if (column < 0 || column >= kSizeColumns || !ShowsTypes(static_cast<SizeColumn>(column))) return;
    Sort(column, column == sortColumn_ && !descending_);
}

void TSizeListForm::Sort(int column, bool descending) {
    const std::vector<int> chosen = SelectedEntries();
    const int focus = ListFocus(listName);
    const int focusEntry = focus >= 0 && focus < static_cast<int>(order_.size()) ? order_[focus] : -1;
    sortColumn_ = column;
    descending_ = descending;
    order_ = SizeListOrder(census_, count_, static_cast<SizeColumn>(column), descending);
    std::vector<int> rowOf(order_.size());
    for (size_t row = 0; row < order_.size(); ++row) rowOf[order_[row]] = static_cast<int>(row);
    std::vector<int> rows;
    for (int entry : chosen) rows.push_back(rowOf[entry]);
    SetListSortMark(listName, column, descending);
    SelectListRows(listName, rows, focusEntry >= 0 ? rowOf[focusEntry] : -1);
    ShowFocusedReason();
    RefreshList(listName);
}

// From the keyboard the menu opens at the row with the focus.
void TSizeListForm::ContextMenu(const std::wstring& name, POINT at, bool fromKeyboard) {
    if (name != listName) return;
    if (fromKeyboard) {
        const RECT row = ListRowRect(listName, ListFocus(listName));
        RECT list{};
        GetWindowRect(FindControl(listName), &list);
        at = row.bottom > row.top ? POINT{row.left + MulDiv(24, Dpi(), DesignDpi), row.bottom}
                                  : POINT{list.left, list.top};
    }
    ShowAssignMenu(at, false);
}

void TSizeListForm::ShowAssignMenu(POINT at, bool upward) {
    const int type = ChooseFromMenu(AssignMenuItems(), at, upward);
    if (type > 0) actions_.assign(SelectedEntries(), type);
}

// Alt+F6 goes back to the main window, as between a program's window and
// its find box; Ctrl+A chooses every row.
bool TSizeListForm::ShortcutKey(const MSG& msg) {
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F6) {
        actions_.toMain();
        return true;
    }
    if (msg.message == WM_CHAR && msg.wParam == 0x01 && msg.hwnd == FindControl(listName)) {
        std::vector<int> all(order_.size());
        std::iota(all.begin(), all.end(), 0);
        SelectListRows(listName, all, ListFocus(listName));
        return true;
    }
    return TForm::ShortcutKey(msg);
}
