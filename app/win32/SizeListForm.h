// The window "任意サイズ文字の一覧": the selection's arbitrary sizes with the
// type OK would give each and why a size takes none. It stays open beside
// the main window, which stays usable, follows every change of the ranges,
// and assigns the rows chosen to a text type through the main window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/SizeCensus.h"
#include "app/SizeList.h"
#include "app/SizeListState.h"
#include "app/win32/FormLayer.h"

// What the list asks of the main window.
struct TSizeListActions {
    // Census entries to a text type (1..10).
    std::function<void(const std::vector<int>& entries, int type)> assign;
    std::function<void(bool redo)> undo;
    std::function<bool(bool redo)> canUndo;
    std::function<void()> toMain;
};

class TSizeListForm : public TForm {
public:
    // census and count must outlive the form.
    TSizeListForm(const TSizeCensus& census, const TCensusCount& count, TSizeListActions actions);

    // The first time, where and as large as state says (beside its owner
    // without a place), in the order it keeps; later, where it was left.
    void Open(const TSizeListState& state, bool activate);
    // After each recount: the rows in sight and the totals ask again. The
    // rows keep their order, so that rows just assigned stay in sight.
    // Without typesHold (OK would refuse a bound) no type and no reason show.
    void Follow(bool typesHold);
    // What the last assignment did, until the next change; "" shows how to assign.
    void ShowNotice(const std::u16string& notice);
    // Place, size at 96 DPI, order, column widths and whether it is open;
    // what state said until it was first opened.
    TSizeListState State(const TSizeListState& before) const;
    std::vector<int> SelectedEntries() const;

protected:
    void ControlClick(const std::wstring& name) override;
    std::u16string ListCellText(const std::wstring& name, int row, int column) const override;
    void ListColumnClick(const std::wstring& name, int column) override;
    void ListFocusChange(const std::wstring& name, int row) override;
    void ContextMenu(const std::wstring& name, POINT at, bool fromKeyboard) override;
    bool ShortcutKey(const MSG& msg) override;
    bool HasHistory() const override { return true; }
    bool CanUndo() const override { return actions_.canUndo(false); }
    bool CanRedo() const override { return actions_.canUndo(true); }
    void Undo() override { actions_.undo(false); }
    void Redo() override { actions_.undo(true); }

private:
    bool ShowsTypes(SizeColumn column) const;
    void ShowFocusedReason();
    void Sort(int column, bool descending);
    void PlaceFirst(const TSizeListState& state);
    void ShowAssignMenu(POINT at, bool upward);

    const TSizeCensus& census_;
    const TCensusCount& count_;
    TSizeListActions actions_;
    bool typesHold_ = true;
    bool opened_ = false;
    std::vector<int> order_;  // census entries in the order shown
    int sortColumn_ = -1;     // -1: the census's own order
    bool descending_ = false;
};
