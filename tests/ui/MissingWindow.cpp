// SPDX-License-Identifier: GPL-3.0-or-later
// Only the questionnaire exists; the button named on the command line is pressed. The window it
// would reach is missing, which must stop the program with a message naming that window.

#include "support/Environment.h"
#include "ui/Unit1.h"
#include "vcl/TApplication.h"
#include "vcl/TButton.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    testsupport::PinEnvironment();
    vcl::TApplication app(argc, argv);
    app.CreateForm(Form1);
    for (vcl::TButton* button : {Form1->Button1, Form1->Button2, Form1->Button3}) {
        if (argc > 1 && button->Name() == argv[1]) {
            button->Click();
            std::puts("the press came back");
            return 0;
        }
    }
    std::fprintf(stderr, "no such button: %s\n", argc > 1 ? argv[1] : "");
    return 2;
}
