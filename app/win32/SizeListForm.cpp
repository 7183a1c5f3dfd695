#include "app/win32/SizeListForm.h"

#include <numeric>

namespace {

const wchar_t* const listName = L"ListView1";

// Opened at a width where each heading has room beside its sort arrow and
// the list's vertical bar; made smaller, the columns narrow in step.
FormLayout SizeListLayout() {
    FormLayout layout{L"任意サイズ文字の一覧", 440, 340, FormBorder::SizableDialog, {}, 340, 200};
    auto& c = layout.controls;
    ControlRow list{listName, ControlKind::ListView, L"", 8, 8, 424, 264, FollowWidth | FollowHeight};
    list.columns = {{L"横", 60}, {L"縦", 60},     {L"間隔", 64},
                    {L"色", 50}, {L"文字数", 76}, {L"変換先", 84}};
    c.push_back(list);
    c.push_back({L"LabelTotals", ControlKind::Label, L"", 8, 276, 424, 18,
                 FollowWidth | StayAtBottom});
    c.push_back({L"Button1", ControlKind::Button, L"閉じる", 347, 302, 85, 30,
                 DefaultButton | CancelButton | StayAtBottom | StayAtRight});
    return layout;
}

}  // namespace

TSizeListForm::TSizeListForm(const TSizeCensus& census, const TCensusCount& count,
                             bool typesHold)
    : TForm(SizeListLayout()), census_(census), count_(count), typesHold_(typesHold) {}

void TSizeListForm::FormShow() {
    CentreOnOwner();
    FitToWorkArea();  // an owner near a screen edge may push it off
    order_.resize(census_.sizes.size());
    std::iota(order_.begin(), order_.end(), 0);
    sortColumn_ = -1;
    SetListSortMark(listName, -1, false);
    SetListRowCount(listName, static_cast<int>(order_.size()));
    SetControlText(L"LabelTotals",
                   typesHold_ ? SizeTotalsText(census_, count_) : SizeTotalsWithoutTypesText(census_));
}

void TSizeListForm::ControlClick(const std::wstring& name) {
    if (name == L"Button1") Close();
}

std::u16string TSizeListForm::ListCellText(const std::wstring&, int row, int column) const {
    if (row < 0 || row >= static_cast<int>(order_.size()) || column < 0 || column >= kSizeColumns)
        return {};
    if (!typesHold_ && column == static_cast<int>(SizeColumn::Type)) return {};
    return SizeCellText(census_, count_, order_[row], static_cast<SizeColumn>(column));
}

// As Windows lists do: a first click sorts ascending, the next one on the
// same heading descending.
void TSizeListForm::ListColumnClick(const std::wstring&, int column) {
    if (column < 0 || column >= kSizeColumns) return;
    if (!typesHold_ && column == static_cast<int>(SizeColumn::Type)) return;
    descending_ = column == sortColumn_ && !descending_;
    sortColumn_ = column;
    order_ = SizeListOrder(census_, count_, static_cast<SizeColumn>(column), descending_);
    SetListSortMark(listName, column, descending_);
    SetListRowCount(listName, static_cast<int>(order_.size()));
}
