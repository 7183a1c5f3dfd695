// Main of every test program. A crash must end the process with a failure,
// never a dialog that hangs a headless run.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
static LONG WINAPI FailOnCrash(EXCEPTION_POINTERS*) {
    ExitProcess(101);
}
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    SetUnhandledExceptionFilter(FailOnCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
