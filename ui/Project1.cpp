// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramInfo.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "vcl/TApplication.h"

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
    vcl::TApplication application(argc, argv);
    try {
        application.Initialize({.Version = STELVAR_VERSION, .ApplicationId = STELVAR_APP_ID});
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
