// The main window: the host's ten text types, the conversion ranges, the
// presets, and the close that answers the host.
#pragma once

#include <memory>
#include <string>

#include "app/RangeHistory.h"
#include "app/RangePresets.h"
#include "app/SettingsFile.h"
#include "app/SizeCensus.h"
#include "app/SizeListState.h"
#include "app/win32/FormLayer.h"
#include "app/win32/SizeListForm.h"
#include "app/win32/Unit2.h"
#include "exchange/JwwGaibu.h"

class TForm1 : public TForm {
public:
    // programFile: the path the folder, the settings file and JWC_TEMP.TXT
    // are found from; the running program's own path unless a test gives one.
    explicit TForm1(TForm2& form2, std::u16string programFile = {});

    std::u16string ProgramFolder;  // ends with a path delimiter
    std::u16string DatFile;
    bool OKflag = false;
    // Read on show (JWWset, JWCset, tolerances, window places); OK takes the
    // ranges and ticks from the window, and the close saves the whole.
    TK417Settings Settings;
    std::unique_ptr<TJGdata> JG;  // from show to close
    // JWC_TEMP.TXT was read: only then may OK answer the host with a new one.
    bool TempFileRead = false;

    void OpenDatFile();
    void SaveDatFile();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();  // the list of sizes, opened or brought to the front

    // The list's rows (census entries) to type k, as one step of the history.
    void AssignSizesToType(const std::vector<int>& entries, int k);
    // The list of sizes once it was opened; null before.
    TSizeListForm* SizeList() const { return list_.get(); }

protected:
    void FormShow() override;
    void FormShown() override;
    void FormClose() override;
    void ControlClick(const std::wstring& name) override;
    void ControlChange(const std::wstring& name) override;
    void ControlExit(const std::wstring& name) override;
    bool ShortcutKey(const MSG& msg) override;
    bool HasHistory() const override { return true; }
    bool CanUndo() const override { return history_.CanUndo(); }
    bool CanRedo() const override { return history_.CanRedo(); }
    void Undo() override;
    void Redo() override;

private:
    RangeTexts ShownRangeTexts() const;
    void ShownTicks(int (&JWCset)[10]) const;
    TRangeState ShownState() const;
    // Shows a state of the ranges and ticks, without recording it.
    void ShowState(const TRangeState& state);
    // A change of the window's own making: shown, then one step.
    void ChangeTo(const TRangeState& state, const std::u16string& notice = {});
    // After the user changed a box or a tick: what the last assignment
    // did no longer holds.
    void Changed();
    // The counts, the summary and the list for the ranges and ticks as they stand.
    void Recount();
    void OpenSizeList(bool activate);

    TSizeCensus census_;  // of the selection read on show
    TCensusCount count_;  // the last recount
    bool countsHold_ = false;  // OK would carry count_ out as it stands
    bool fillingRanges_ = false;
    TRangeHistory history_;
    TSizeListState listState_;  // as read on show; OK writes the list's own
    std::unique_ptr<TSizeListForm> list_;

    TForm2& form2_;
    std::u16string programFile_;
};

// Names of the numbered controls, as the code reaches them.
std::wstring EditName(int n);
std::wstring CheckBoxName(int k);
// The edit of one of the 60 bounds, by its index in TRanges.
std::wstring RangeEditName(int index);
// The read-only count of type k in the group "該当数".
std::wstring CountName(int k);
