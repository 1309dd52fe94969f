#pragma once

#include "vcl/TForm.h"

#include <QCloseEvent>

// Forms with default constructors, as TApplication::CreateForm makes them, that count the close
// events that reach them.
template <int Left, int Top, int Width, int Height, unsigned Icons = vcl::biSystemMenu,
          vcl::TPosition Position = vcl::TPosition::poDesigned>
class TCountingForm : public vcl::TForm {
public:
    TCountingForm()
        : vcl::TForm({"CountingForm", QStringLiteral("Counting"), Left, Top, Width, Height, Icons, Position}) {}

    int CloseEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++CloseEvents;
        vcl::TForm::closeEvent(event);
    }
};

using TMainTestForm = TCountingForm<139, 121, 746, 526, vcl::biSystemMenu | vcl::biMinimize>;
using TSecondTestForm = TCountingForm<179, 135, 403, 314>;
using TThirdTestForm = TCountingForm<261, 210, 268, 130>;
