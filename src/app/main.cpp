// The program's entry: the application object does everything.
#include "app/qt/CZEK_DUrudaApp.h"

int main(int argc, char* argv[])
{
    CZEK_DUrudaApp app(argc, argv);
    return app.InitInstance();
}
