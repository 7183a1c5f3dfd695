#include "app/win32/SizeListForm.h"

#include <numeric>

namespace {

const wchar_t* const listName = L"ListView1";

FormLayout SizeListLayout() {
    FormLayout layout{L"任意サイズ文字の一覧", 420, 340, FormBorder::SizableDialog, true, {}};
    auto& c = layout.controls;
    ControlRow list{listName, ControlKind::ListView, L"", 8, 8, 404, 264, FollowWidth | FollowHeight};
    // Wide enough for each heading beside its sort arrow.
    list.columns = {{L"横", 60}, {L"縦", 60},     {L"間隔", 64},
                    {L"色", 50}, {L"文字数", 76}, {L"変換先", 84}};
    c.push_back(list);
    c.push_back({L"LabelTotals", ControlKind::Label, L"", 8, 276, 404, 18,
                 FollowWidth | StayAtBottom});
    c.push_back({L"Button1", ControlKind::Button, L"閉じる", 327, 302, 85, 30,
                 DefaultButton | CancelButton | StayAtBottom | StayAtRight});
    return layout;
}

}  // namespace

TSizeListForm::TSizeListForm(const TSizeCensus& census, const TCensusCount& count)
    : TForm(SizeListLayout()), census_(census), count_(count) {}

void TSizeListForm::FormShow() {
    CentreOnOwner();
    KeepTitleBarOnScreen();  // an owner near a screen edge may push it off
    order_.resize(census_.sizes.size());
    std::iota(order_.begin(), order_.end(), 0);
    sortColumn_ = -1;
    SetListSortMark(listName, -1, false);
    SetListRowCount(listName, static_cast<int>(order_.size()));
    SetControlText(L"LabelTotals", SizeTotalsText(census_, count_));
}

void TSizeListForm::ControlClick(const std::wstring& name) {
    if (name == L"Button1") Close();
}

std::u16string TSizeListForm::ListCellText(const std::wstring&, int row, int column) const {
    if (row < 0 || row >= static_cast<int>(order_.size()) || column < 0 || column >= kSizeColumns)
        return {};
    return SizeCellText(census_, count_, order_[row], static_cast<SizeColumn>(column));
}

// As Windows lists do: a first click sorts ascending, the next one on the
// same heading descending.
void TSizeListForm::ListColumnClick(const std::wstring&, int column) {
    if (column < 0 || column >= kSizeColumns) return;
    descending_ = column == sortColumn_ && !descending_;
    sortColumn_ = column;
    order_ = SizeListOrder(census_, count_, static_cast<SizeColumn>(column), descending_);
    SetListSortMark(listName, column, descending_);
    SetListRowCount(listName, static_cast<int>(order_.size()));
}
