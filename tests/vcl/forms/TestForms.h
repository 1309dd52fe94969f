// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QtForm.h"
#include "vcl/TForm.h"

#include <QEvent>
#include <QObject>

#include <functional>

// Counts the events of one type that reach a window, and tells of each where asked to.
class TEventWatch : public QObject {
public:
    explicit TEventWatch(QEvent::Type type) : type_(type) {}

    int Count = 0;
    std::function<void()> OnEvent;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) {
            ++Count;
            if (OnEvent) {
                OnEvent();
            }
        }
        return false;
    }

private:
    QEvent::Type type_;
};

// How many test forms have been destroyed so far.
inline int DestroyedTestForms = 0;

// Forms with default constructors, as TApplication::CreateForm makes them, that count the close
// events that reach their windows.
template <int Left, int Top, int Width, int Height, unsigned Icons = vcl::biSystemMenu,
          vcl::TPosition Position = vcl::TPosition::poDesigned>
class TCountingForm : public vcl::TForm {
public:
    TCountingForm() : vcl::TForm({"CountingForm", "Counting", Left, Top, Width, Height, Icons, Position}) {
        Window().installEventFilter(&Closes);
        Window().installEventFilter(&Shows);
    }
    ~TCountingForm() override { ++DestroyedTestForms; }

    // The form's window as the Qt backend makes it.
    vcl::qt::TQtForm& Window() const { return dynamic_cast<vcl::qt::TQtForm&>(Handle()); }

    TEventWatch Closes{QEvent::Close};
    TEventWatch Shows{QEvent::Show};
};

using TMainTestForm = TCountingForm<139, 121, 746, 526, vcl::biSystemMenu | vcl::biMinimize>;
using TSecondTestForm = TCountingForm<179, 135, 403, 314>;
using TThirdTestForm = TCountingForm<261, 210, 268, 130>;
