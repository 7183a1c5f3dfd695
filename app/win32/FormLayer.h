// Our thin stand-in for a window toolkit: forms whose controls come from a
// table, found by name, with show and close events, default and cancel
// buttons, a scrolling panel and a modal show. Event handlers live in the
// form classes (Unit1, Unit2) and call the toolkit-free code.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/win32/TextMeasure.h"

enum class ControlKind { Label, Edit, CheckBox, Button, GroupBox, Panel, ScrollBox, ListView };

// Flags of one control row.
enum ControlFlag : unsigned {
    ReadOnly = 1u << 0,       // edit that shows, and is skipped by Tab
    DefaultButton = 1u << 1,  // Enter presses it
    CancelButton = 1u << 2,   // Escape presses it
    Centred = 1u << 3,        // label text centred
    FollowWidth = 1u << 4,    // right edge keeps its distance to the form's
    FollowHeight = 1u << 5,   // bottom edge keeps its distance to the form's
    StayAtBottom = 1u << 6,   // moves with the form's bottom edge
    StayAtRight = 1u << 7,    // moves with the form's right edge
    MultiLine = 1u << 8,      // label of several lines, from its top
    // Panels in a scroll box: one without these is the content, which moves
    // both ways; a frozen panel keeps its top (FrozenTop) or its left
    // (FrozenLeft) edge in place and covers the content there, as the fixed
    // headings and captions of a table do. Their height and width are the
    // bands the content scrolls under.
    FrozenTop = 1u << 9,
    FrozenLeft = 1u << 10,
};

// A column of a list (report view); width at 96 DPI. Numbers are aligned
// right. A list's first column is always aligned left, so every list has a
// hidden one of no width before its columns, which the form never sees. The
// last column takes the room the others leave.
struct ListColumn {
    std::wstring caption;
    int width;
    bool right = false;
};

// One row of a form's control table. Positions and sizes are at 96 DPI and
// relative to the parent's client area; parent "" is the form itself.
struct ControlRow {
    ControlRow(std::wstring name_, ControlKind kind_, std::wstring caption_, int x_, int y_,
               int w_, int h_, unsigned flags_ = 0, int maxLength_ = 0, std::wstring parent_ = {})
        : name(std::move(name_)), kind(kind_), caption(std::move(caption_)), x(x_), y(y_), w(w_),
          h(h_), flags(flags_), maxLength(maxLength_), parent(std::move(parent_)) {}

    std::wstring name;
    ControlKind kind;
    std::wstring caption;
    int x, y, w, h;
    unsigned flags;
    int maxLength;  // edits; 0 = no limit
    std::wstring parent;
    std::vector<ListColumn> columns;  // lists
    std::wstring tip;                 // shown while the mouse rests on it
};

enum class FormBorder {
    Sizable,        // with minimise and maximise
    Single,         // fixed: only the close box
    SizableDialog,  // a dialog the user may enlarge: only the close box
};

// Every size is at 96 DPI; the form scales it to the DPI of its monitor.
struct FormLayout {
    std::wstring caption;
    int clientWidth, clientHeight;  // the size the form opens at
    FormBorder border;
    std::vector<ControlRow> controls;
    // The user cannot make the client area smaller (0: no limit).
    int minClientWidth = 0, minClientHeight = 0;
};

// A form's layout is made anew for each DPI it is shown at.
using LayoutMaker = std::function<FormLayout(const TTextMeasure&)>;

// "k417－任意サイズ→文字種変換"; also the caption of the confirmation box.
extern const wchar_t* const ApplicationTitle;

class TForm {
public:
    explicit TForm(FormLayout layout);
    explicit TForm(LayoutMaker makeLayout);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Creates the window and its controls, hidden. owner may be null.
    bool Create(HWND owner);
    HWND Handle() const { return hwnd_; }

    // Runs FormShow, then makes the window visible and, unless told not to,
    // active with the focus on its first control; then runs FormShown.
    void Show(bool activate = true);
    // Brings a visible form to the front with the focus where it was.
    void Activate();
    // Shows the form with its owner disabled and returns when it closes.
    void ShowModal();
    // Runs FormClose, then hides the form, or destroys it when it is the
    // kind of form that ends with its close (the main window).
    void Close();
    bool Showing() const;

    // The program ends when this form's window is destroyed.
    void SetEndsProgram(bool ends) { endsProgram_ = ends; }
    void SetDestroyOnClose(bool destroy) { destroyOnClose_ = destroy; }

    // Controls by name; missing names give null, "", false or do nothing.
    HWND FindControl(const std::wstring& name) const;
    std::u16string ControlText(const std::wstring& name) const;
    void SetControlText(const std::wstring& name, const std::u16string& text);
    bool Checked(const std::wstring& name) const;
    void SetChecked(const std::wstring& name, bool checked);
    void FocusControl(const std::wstring& name);
    void SetEnabled(const std::wstring& name, bool enabled);
    // Lists keep no rows of their own: they ask ListCellText for what they show.
    void SetListRowCount(const std::wstring& name, int rows);
    // The rows in sight ask ListCellText again.
    void RefreshList(const std::wstring& name);
    // The heading's sort arrow on column (none when column is -1).
    void SetListSortMark(const std::wstring& name, int column, bool descending);
    std::vector<int> ListSelection(const std::wstring& name) const;
    int ListFocus(const std::wstring& name) const;  // -1: none
    // Selects exactly rows; focus (when not -1) gets the focus and is brought into sight.
    void SelectListRows(const std::wstring& name, const std::vector<int>& rows, int focus);
    // The columns' widths at 96 DPI; 0 gives a column its own width.
    std::vector<int> ListColumnWidths(const std::wstring& name) const;
    void SetListColumnWidths(const std::wstring& name, const std::vector<int>& widths);
    // A row's rectangle in screen pixels (empty when out of sight).
    RECT ListRowRect(const std::wstring& name, int row) const;
    // Pops up a menu of items at a point on the screen (upward: above it);
    // the 1-based number of the item chosen, 0 for none.
    int ChooseFromMenu(const std::vector<std::wstring>& items, POINT at, bool upward = false);
    // Paints a control now, for steps that run without the message loop.
    void RepaintNow(const std::wstring& name);

    // Pixels per inch the form lays itself out for.
    int Dpi() const { return dpi_; }
    // Outer rectangle in screen pixels.
    RECT Bounds() const;
    // The outer rectangle the form has when it is neither maximised nor
    // minimised: the one it comes back to, and the one worth saving.
    RECT RestoredBounds() const;
    void SetBounds(int left, int top, int width, int height);
    void SetPosition(int left, int top);
    // Puts the form in the middle of its owner.
    void CentreOnOwner();
    // Outer sizes at the current DPI: the one the form opens at, and the
    // least the user may make it.
    SIZE DesignSize() const;
    SIZE MinimumSize() const;
    // Fits the form to the work area of the nearest monitor: its size where
    // that fits, else the work area's but never below MinimumSize(), then
    // all of it moved onto the work area. Every form is placed through this.
    void FitToWorkArea();

protected:
    virtual void FormShow() {}
    virtual void FormShown() {}
    virtual void FormClose() {}
    virtual void ControlClick(const std::wstring& name) { (void)name; }
    // The text of an edit changed, by the user or the program.
    virtual void ControlChange(const std::wstring& name) { (void)name; }
    // An edit lost the focus.
    virtual void ControlExit(const std::wstring& name) { (void)name; }
    virtual std::u16string ListCellText(const std::wstring& name, int row, int column) const {
        (void)name, (void)row, (void)column;
        return {};
    }
    virtual void ListColumnClick(const std::wstring& name, int column) { (void)name, (void)column; }
    // The focus moved to another row (-1: none).
    virtual void ListFocusChange(const std::wstring& name, int row) { (void)name, (void)row; }
    // The context menu asked for on a control: by the mouse at a point on
    // the screen, or from the keyboard (Shift+F10, the Application key).
    virtual void ContextMenu(const std::wstring& name, POINT at, bool fromKeyboard) {
        (void)name, (void)at, (void)fromKeyboard;
    }
    // A key message for a control of this form, before the control and the
    // dialog keys see it: true when the form took it. Here, Ctrl+Z and
    // Ctrl+Y (Ctrl+Shift+Z) of a form with a history.
    virtual bool ShortcutKey(const MSG& msg);
    // A form with a history of its own: its undo takes the place of each
    // edit's one step, from the keys, the edits' menu and Alt+Backspace.
    virtual bool HasHistory() const { return false; }
    virtual bool CanUndo() const { return false; }
    virtual bool CanRedo() const { return false; }
    virtual void Undo() {}
    virtual void Redo() {}
    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

private:
    struct Control {
        ControlRow row;
        HWND hwnd = nullptr;
        int id = 0;
    };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK HistoryEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                            UINT_PTR id, DWORD_PTR form);
    static LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                     DWORD_PTR form);
    void ShowEditMenu(HWND edit, POINT at);
    void MakeLayout();
    void CreateControls();
    void MakeFonts();
    void ApplyFonts();
    void LayOut(bool everything);
    int Scaled(int v) const;
    void OnCommand(int id, int code, HWND from);
    LRESULT OnNotify(NMHDR& header);
    void OnContextMenu(HWND control, LPARAM at);
    void CreateListColumns(const Control& list);
    LRESULT OnListNotify(const Control& list, NMHDR& header);
    void OnColumnsMoved(const Control& list);
    void SetListColumns(const Control& list);
    const Control* ListByName(const std::wstring& name) const;
    const Control* ListOf(HWND hwnd) const;
    const Control* ControlById(int id) const;
    const Control* ButtonWith(unsigned flag) const;
    void PressButton(const Control* button);
    LRESULT OnCtlColor(HDC dc, HWND control);
    void OnActivate(bool active);
    void OnDpiChanged(int dpi, const RECT& suggested);
    SIZE OuterSize(int clientWidth, int clientHeight) const;
    HWND NextTabStop(HWND from, bool previous) const;
    void CreateTips();
    void PlaceTips();
    bool OnTipText(NMHDR& header);

    LayoutMaker makeLayout_;
    FormLayout layout_;
    HWND hwnd_ = nullptr;
    std::vector<Control> controls_;
    std::map<std::wstring, size_t> byName_;
    int dpi_ = 96;
    HFONT latinFont_ = nullptr;
    HFONT japaneseFont_ = nullptr;
    HBRUSH background_ = nullptr;
    HWND tips_ = nullptr;
    HWND lastFocus_ = nullptr;
    RECT restored_{};
    // Per list, the columns' widths at 96 DPI (the last one: its least).
    std::map<int, std::vector<int>> columnWidths_;
    bool fittingColumns_ = false;
    bool contextKeyDown_ = false;  // Shift+F10 or the Application key was taken
    bool endsProgram_ = false;
    bool destroyOnClose_ = false;
    bool closing_ = false;
    bool inModal_ = false;
};

std::wstring WideOf(const std::u16string& text);
std::u16string TextOf(const std::wstring& text);
