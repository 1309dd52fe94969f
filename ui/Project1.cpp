#include "ProgramIcon.h"
#include "ProgramInfo.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "vcl/TApplication.h"

#include <array>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Blocks of 128 KiB and more (pictures, icons, font tables) go back to the system as soon as they
    // are freed. Left to itself, glibc raises that bound to the size of the largest block freed so far
    // and keeps every later block up to that size on its heap, where freeing it returns nothing.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The program takes no command line: Qt is handed the program's name alone, so that its own options
    // (-platform, -display, -qwindowtitle, ...) are ignored with every other argument. Its environment
    // variables still act.
    std::array<char*, 2> qtArguments{argc > 0 ? argv[0] : nullptr, nullptr};
    int qtArgumentCount = argc > 0 ? 1 : 0;
    vcl::TApplication application(qtArgumentCount, qtArguments.data());
    try {
        application.Initialize();
        application.setApplicationVersion(QStringLiteral(STELVAR_VERSION));
        QGuiApplication::setDesktopFileName(QStringLiteral(STELVAR_APP_ID));
        // Every size drawn, so that each place the window system shows the icon gets a sharp one.
        ui::SetProgramIcon();
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        application.CreateForm(Form3);
        application.CreateForm(Form4);
    } catch (const std::exception& error) {
        application.ShowException(error);
        return 1;
    }
    return application.Run();
}
