// The program's main block: the host starts us after writing JWC_TEMP.TXT
// and waits until we end.
#include <windows.h>

#include "app/win32/MessagePump.h"
#include "app/win32/Unit1.h"
#include "app/win32/Unit2.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TForm2 form2;
    TForm1 form1(form2);
    form1.SetEndsProgram(true);
    if (!form1.Create(nullptr) || !form2.Create(form1.Handle())) return 1;
    form1.Show();
    return RunMessageLoop();
}
