// The tolerance dialog "前後指定": the three tolerances the tolerance preset
// adds to and subtracts from each text type's values.
#pragma once

#include "app/win32/FormLayer.h"

class TForm2 : public TForm {
public:
    TForm2();

    bool OKflag = false;  // closed with OK
    double S_P1 = 0.01;   // width tolerance, never negative after OK
    double S_P2 = 0.01;   // height tolerance
    double S_P3 = 0.01;   // spacing tolerance

    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;
    void FormClose() override;
    void ControlClick(const std::wstring& name) override;
};
