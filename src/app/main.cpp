// The program's entry: the application object does everything.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/qt/CZEK_DUrudaApp.h"
#include "config/WriteGate.h"

int main(int argc, char* argv[])
{
    CZEK_DUrudaApp app(argc, argv);
    const int code = app.InitInstance();
    // The reader and player threads are never stopped and may sit in a blocking read:
    // end the process here, without running destructors under their feet. A save the
    // player has begun (a DPI or USB-speed switch) is finished first, within reason.
    FinishFileWrites(std::chrono::seconds(2));
    std::fflush(nullptr);
    std::_Exit(code);
}
