#include "ProgramIcon.h"
#include "ProgramInfo.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "vcl/TApplication.h"

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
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
