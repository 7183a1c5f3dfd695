// The tolerance dialog "前後指定": the three tolerances the tolerance preset
// adds to and subtracts from each text type's values.
#pragma once

#include "app/Ranges.h"
#include "app/win32/FormLayer.h"

class TForm2 : public TForm {
public:
    TForm2();

    bool OKflag = false;      // closed with OK
    TTolerances Tolerances;   // shown on show; OK stores the typed ones

    // Shows the dialog modally with these tolerances; true, with them
    // replaced by the typed ones, when it is closed with OK.
    bool EditTolerances(TTolerances& tolerances);

    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;
    void FormClose() override;
    void ControlClick(const std::wstring& name) override;
};
