#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QIcon>

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    try {
        application.Initialize();
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/stelvar.png")));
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
