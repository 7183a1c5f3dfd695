// The dialog "任意サイズ文字の一覧": the selection's arbitrary sizes with the
// type OK would give each, sortable by any column. It only shows.
#pragma once

#include <vector>

#include "app/SizeCensus.h"
#include "app/SizeList.h"
#include "app/win32/FormLayer.h"

class TSizeListForm : public TForm {
public:
    // Both must outlive the form's show. Without typesHold (OK would refuse
    // a bound) the list shows no type.
    TSizeListForm(const TSizeCensus& census, const TCensusCount& count, bool typesHold);

protected:
    void FormShow() override;
    void ControlClick(const std::wstring& name) override;
    std::u16string ListCellText(const std::wstring& name, int row, int column) const override;
    void ListColumnClick(const std::wstring& name, int column) override;

private:
    const TSizeCensus& census_;
    const TCensusCount& count_;
    bool typesHold_;
    std::vector<int> order_;  // census entries in the order shown
    int sortColumn_ = -1;     // -1: the census's own order
    bool descending_ = false;
};
