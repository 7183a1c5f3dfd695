// The form's lists: report views whose rows the form gives on demand, with
// columns that share the list's width, a hidden first column so that
// numbers may be aligned right, and rows chosen and read back by number.
#include "app/win32/FormLayer.h"

#include <commctrl.h>

#include <algorithm>

#include "app/win32/WindowBasics.h"

namespace {

// The list's own column 0, of no width, before the form's columns.
const int hiddenColumns = 1;

HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

}  // namespace

// Gives the form's columns no width yet; their design widths go to columnWidths_, from which
// SetListColumns sizes them. It must run once for a list, as a second run would add every column
// and width again.
void TForm::CreateListColumns(const Control& list) {
    const DWORD exStyle = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP;
    SendMessageW(list.hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, exStyle, exStyle);
    // The form's address travels as the subclass's data, so the form must live as long as the
    // list's window.
    SetWindowSubclass(list.hwnd, ListProc, 0, reinterpret_cast<DWORD_PTR>(this));
    // Windows keeps column 0 left-aligned whatever its format says, so the form's own columns
    // start at index 1.
    LVCOLUMNW hidden{};
    hidden.mask = LVCF_WIDTH;
    SendMessageW(list.hwnd, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&hidden));
    std::vector<int>& widths = columnWidths_[list.id];
    for (size_t i = 0; i < list.row.columns.size(); ++i) {
        const ListColumn& c = list.row.columns[i];
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = c.right ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.pszText = const_cast<wchar_t*>(c.caption.c_str());
        // Notifications bring this number back: form column 0 is subitem 1, and OnListNotify takes
        // hiddenColumns off again.
        column.iSubItem = static_cast<int>(i) + hiddenColumns;
        SendMessageW(list.hwnd, LVM_INSERTCOLUMNW, i + hiddenColumns, reinterpret_cast<LPARAM>(&column));
        widths.push_back(c.width);
    }
}

// Null for an unknown name, a control of another kind or a list whose window does not exist yet;
// the methods that take a name then do nothing or give an empty result.
const TForm::Control* TForm::ListByName(const std::wstring& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    const Control& c = controls_[it->second];
    return c.row.kind == ControlKind::ListView && c.hwnd ? &c : nullptr;
}

// A list, or the heading whose notifications it passes on.
const TForm::Control* TForm::ListOf(HWND hwnd) const {
    for (const Control& c : controls_)
        if (c.row.kind == ControlKind::ListView && c.hwnd && (c.hwnd == hwnd || HeaderOf(c.hwnd) == hwnd))
            return &c;
    return nullptr;
}

// Every column but the last keeps its width; the last takes the room beside
// the vertical bar, whether the bar shows or not, so that no horizontal bar
// comes with the vertical one, but never less than its own width.
void TForm::SetListColumns(const Control& list) {
    const std::vector<int>& widths = columnWidths_[list.id];
    if (widths.empty()) return;
    RECT client{};
    GetClientRect(list.hwnd, &client);
    // The client area already leaves out a bar that shows, so only a missing one is taken off: 744
    // without a bar and 727 beside one 17 wide both give 727.
    int room = client.right;
    if (!(GetWindowLongW(list.hwnd, GWL_STYLE) & WS_VSCROLL)) room -= ScrollBarWidth(dpi_);
    // Each width set below makes the heading notify ListProc at once. Without this flag
    // OnColumnsMoved would read columns that are only half set and start the fitting again.
    fittingColumns_ = true;
    SendMessageW(list.hwnd, LVM_SETCOLUMNWIDTH, 0, 0);
    int given = 0;
    for (size_t i = 0; i + 1 < widths.size(); ++i) {
        SendMessageW(list.hwnd, LVM_SETCOLUMNWIDTH, i + hiddenColumns, Scaled(widths[i]));
        // Sums the widths as scaled one by one, so that their rounding does not shift the last
        // column's edge.
        given += Scaled(widths[i]);
    }
    // With 340 given and an own width of 60, a room of 700 makes the last column 360, while a room
    // of 380 makes it 60 and not 40.
    const int last = std::max(room - given, Scaled(widths.back()));
    SendMessageW(list.hwnd, LVM_SETCOLUMNWIDTH, widths.size() - 1 + hiddenColumns, last);
    fittingColumns_ = false;
}

// The code tells which larger structure the header begins, so each cast holds only within its own
// case.
LRESULT TForm::OnListNotify(const Control& list, NMHDR& header) {
    const int columns = static_cast<int>(list.row.columns.size());
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
            // Subitem 0 gives -1 here, and the hidden column gets an empty text without the form
            // being asked.
            const int column = item.iSubItem - hiddenColumns;
            if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
                const std::wstring text =
                    column < 0 ? L"" : WideOf(ListCellText(list.row.name, item.iItem, column));
                // The text is copied into the list's own buffer because the string ends with this
                // block; a longer one is cut to cchTextMax - 1 characters and a closing null.
                lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
            }
            return 0;
        }
        case LVN_COLUMNCLICK: {
            const int column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem - hiddenColumns;
            if (column >= 0) ListColumnClick(list.row.name, column);
            return 0;
        }
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            // Only a row that gains the focus counts. When it goes from row 3 to row 4, the change
            // on row 3 is passed over and the form hears of row 4 once.
            if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_FOCUSED) &&
                !(change.uOldState & LVIS_FOCUSED))
                ListFocusChange(list.row.name, change.iItem);
            return 0;
        }
        case LVN_GETINFOTIPW: {
            // The row's cells that their columns cut, each whole on a line.
            auto& tip = reinterpret_cast<NMLVGETINFOTIPW&>(header);
            std::wstring text;
            for (int column = 0; column < columns; ++column) {
                const std::wstring cell = WideOf(ListCellText(list.row.name, tip.iItem, column));
                // The measured width is that of the bare text, without the cell's margins, hence
                // the allowance of 12 design pixels below: unscaled, a text of 50 counts as cut in
                // a column of 60.
                const int needs = static_cast<int>(
                    SendMessageW(list.hwnd, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(cell.c_str())));
                const int has = static_cast<int>(SendMessageW(list.hwnd, LVM_GETCOLUMNWIDTH, column + hiddenColumns, 0));
                if (!cell.empty() && needs + Scaled(12) > has) text += (text.empty() ? L"" : L"\n") + cell;
            }
            // When no cell is cut, the empty text is copied too, over whatever the buffer held.
            if (tip.pszText && tip.cchTextMax > 0) lstrcpynW(tip.pszText, text.c_str(), tip.cchTextMax);
            return 0;
        }
        default: return 0;
    }
}

// The heading tells the list, not every list its parent, when a divider
// moved: the list is asked first.
LRESULT CALLBACK TForm::ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, ListProc, 0);
    // lp points to an NMHDR only with WM_NOTIFY, so the message must be tested before lp is read.
    // WM_NCDESTROY also goes on from here after the subclass is removed.
    if (msg != WM_NOTIFY || reinterpret_cast<NMHDR*>(lp)->hwndFrom != HeaderOf(hwnd))
        return DefSubclassProc(hwnd, msg, wp, lp);
    const auto& header = *reinterpret_cast<NMHEADERW*>(lp);
    switch (header.hdr.code) {
        // TRUE refuses the drag before it starts, and a double click kept from the list cannot
        // widen column 0 to fit its text.
        case HDN_BEGINTRACKW:
        case HDN_DIVIDERDBLCLICKW:
            // The hidden column stays hidden.
            if (header.iItem < hiddenColumns) return TRUE;
            break;
        case HDN_ITEMCHANGEDW: {
            // The list handles the change first, so that OnColumnsMoved reads the new widths from
            // it.
            const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
            TForm* form = reinterpret_cast<TForm*>(data);
            if (const Control* list = form->ListOf(hwnd)) form->OnColumnsMoved(*list);
            return result;
        }
        default: break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// The user moved a divider: the columns keep their new widths, and the last
// one takes what is left again.
void TForm::OnColumnsMoved(const Control& list) {
    if (fittingColumns_) return;
    std::vector<int>& widths = columnWidths_[list.id];
    // The last width is not read back: its entry stays the least width, not the stretched one.
    // Writing i + 1 < size also keeps an empty vector from wrapping below zero.
    for (size_t i = 0; i + 1 < widths.size(); ++i) {
        const int width = static_cast<int>(SendMessageW(list.hwnd, LVM_GETCOLUMNWIDTH, i + hiddenColumns, 0));
        // Kept in design pixels, so they can be scaled again: at one and a half times DesignDpi,
        // 78 on the screen is kept as 52.
        widths[i] = MulDiv(width, DesignDpi, dpi_);
    }
    SetListColumns(list);
}

// The list holds only the number of rows and asks for their texts as it paints. The background is
// erased as well, since rows may have gone.
void TForm::SetListRowCount(const std::wstring& name, int rows) {
    if (const Control* list = ListByName(name)) {
        SendMessageW(list->hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(rows, 0)), 0);
        InvalidateRect(list->hwnd, nullptr, TRUE);
    }
}

// For changed texts with the same number of rows: painting again makes the list ask ListCellText
// anew.
void TForm::RefreshList(const std::wstring& name) {
    if (const Control* list = ListByName(name)) InvalidateRect(list->hwnd, nullptr, FALSE);
}

void TForm::SetListSortMark(const std::wstring& name, int column, bool descending) {
    const Control* list = ListByName(name);
    HWND header = list ? HeaderOf(list->hwnd) : nullptr;
    if (!header) return;
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = hiddenColumns; i < columns; ++i) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        // The format is read first because setting it replaces all its bits, the alignment among
        // them.
        SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        // A column of -1 matches no heading, so it just clears the old arrow.
        if (i - hiddenColumns == column) item.fmt |= descending ? HDF_SORTDOWN : HDF_SORTUP;
        SendMessageW(header, HDM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

std::vector<int> TForm::ListSelection(const std::wstring& name) const {
    std::vector<int> rows;
    const Control* list = ListByName(name);
    if (!list) return rows;
    // The search starts after the row given, so -1 begins at the top: with rows 2 and 5 chosen it
    // yields 2, 5, then -1 and stops. The rows come in ascending order.
    for (int row = -1; (row = static_cast<int>(SendMessageW(list->hwnd, LVM_GETNEXTITEM, row,
                                                            LVNI_SELECTED))) >= 0;)
        rows.push_back(row);
    return rows;
}

int TForm::ListFocus(const std::wstring& name) const {
    const Control* list = ListByName(name);
    return list ? static_cast<int>(SendMessageW(list->hwnd, LVM_GETNEXTITEM, -1, LVNI_FOCUSED)) : -1;
}

// Replaces the selection; a negative focus leaves the focus where it is. The rows must be
// distinct, since only their number is compared with the list's.
void TForm::SelectListRows(const std::wstring& name, const std::vector<int>& rows, int focus) {
    const Control* list = ListByName(name);
    if (!list) return;
    // Row -1 stands for every row: all of many rows are chosen at once.
    const bool all = !rows.empty() && static_cast<LRESULT>(rows.size()) ==
                                          SendMessageW(list->hwnd, LVM_GETITEMCOUNT, 0, 0);
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    item.state = all ? LVIS_SELECTED : 0;
    // Clears the old selection, or chooses everything in one message; the mask leaves the focus
    // alone.
    SendMessageW(list->hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED;
    if (!all)
        for (int row : rows) SendMessageW(list->hwnd, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    if (focus < 0) return;
    item.stateMask = item.state = LVIS_FOCUSED;
    // This may call ListFocusChange through OnListNotify before it returns.
    SendMessageW(list->hwnd, LVM_SETITEMSTATE, focus, reinterpret_cast<LPARAM>(&item));
    // The mark is where a later Shift range starts.
    SendMessageW(list->hwnd, LVM_SETSELECTIONMARK, 0, focus);
    SendMessageW(list->hwnd, LVM_ENSUREVISIBLE, focus, FALSE);
}

// Gives the widths as shown, in design pixels, the last one stretched; SetListColumnWidths ignores
// that last value when they are handed back.
std::vector<int> TForm::ListColumnWidths(const std::wstring& name) const {
    std::vector<int> widths;
    if (const Control* list = ListByName(name))
        for (size_t i = 0; i < list->row.columns.size(); ++i)
            widths.push_back(MulDiv(static_cast<int>(SendMessageW(list->hwnd, LVM_GETCOLUMNWIDTH,
                                                                   i + hiddenColumns, 0)),
                                    DesignDpi, dpi_));
    return widths;
}

void TForm::SetListColumnWidths(const std::wstring& name, const std::vector<int>& widths) {
    const Control* list = ListByName(name);
    if (!list) return;
    std::vector<int>& kept = columnWidths_[list->id];
    // A width that is missing or not positive falls back to the form's own: {60, 0} over columns
    // of 52, 52 and 56 keeps 60 and 52.
    for (size_t i = 0; i + 1 < kept.size(); ++i)
        kept[i] = i < widths.size() && widths[i] > 0 ? widths[i] : list->row.columns[i].width;
    SetListColumns(*list);
}

// In screen coordinates; empty when there is no such row or it is scrolled wholly out of sight,
// which callers can tell by bottom not exceeding top.
RECT TForm::ListRowRect(const std::wstring& name, int row) const {
    RECT r{};
    const Control* list = ListByName(name);
    if (!list || row < 0) return r;
    // On the way in, left says which part of the row is wanted.
    r.left = LVIR_BOUNDS;
    if (!SendMessageW(list->hwnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r))) return RECT{};
    RECT client{};
    GetClientRect(list->hwnd, &client);
    if (r.bottom <= 0 || r.top >= client.bottom) return RECT{};
    MapWindowPoints(list->hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
