// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TApplication.h"

#include "vcl/TForm.h"
#include "vcl/backend/WidgetSet.h"

#include <algorithm>
#include <utility>

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication(int argc, char** argv) {
    backend::WidgetSet().Open(argc > 0 ? argv[0] : nullptr);
    Application = this;
}

TApplication::~TApplication() {
    DestroyForms();
    Application = nullptr;
    backend::WidgetSet().Close();
}

void TApplication::Initialize(const TProgramInfo& info) {
    backend::WidgetSet().Initialize(info);
}

int TApplication::Run() {
    if (TForm* main = MainForm()) {
        main->Show();
        for (TForm* form : forms_) {
            if (form != main) {
                AfterFirstFrame([this, form] {
                    // Only a form that still exists.
                    if (std::find(forms_.begin(), forms_.end(), form) != forms_.end()) {
                        form->Handle().PrepareInBackground();
                    }
                });
            }
        }
        backend::WidgetSet().Run();
    }
    DestroyForms();
    return 0;
}

void TApplication::AfterFirstFrame(std::function<void()> task) {
    deferred_.push_back(std::move(task));
    RunNextDeferred();
}

void TApplication::MainFormDrawn() {
    drawnMainForm_ = MainForm();
    RunNextDeferred();
}

void TApplication::RunNextDeferred() {
    if (!drawnMainForm_ || drawnMainForm_ != MainForm() || deferredScheduled_ || deferred_.empty()) {
        return;
    }
    deferredScheduled_ = true;
    backend::WidgetSet().Post([this] {
        deferredScheduled_ = false;
        if (deferred_.empty()) {
            return;
        }
        const std::function<void()> task = std::move(deferred_.front());
        deferred_.pop_front();
        task();
        RunNextDeferred();
    });
}

void TApplication::ShowException(const std::exception& error) {
    backend::WidgetSet().ShowMessage(error.what());
}

void TApplication::EndAtOnce() {
    if (endAtOnce_) {
        endAtOnce_();
        return;
    }
    // No form is asked anything as it goes. Whatever the window system still holds of ours goes with
    // the connection when the process ends.
    DestroyForms();
    backend::WidgetSet().EndProcess(0);
}

void TApplication::SetEndAtOnce(std::function<void()> replacement) {
    endAtOnce_ = std::move(replacement);
}

TForm* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front();
}

void TApplication::Adopt(TForm* form) {
    forms_.push_back(form);
    if (form != forms_.front()) {
        // The main form's task-bar entry stands for the whole program.
        form->Handle().SetTaskBarEntry(false);
    }
}

void TApplication::Forget(TForm* form) {
    std::erase(forms_, form);
    std::erase(hiddenWithMain_, form);
    if (drawnMainForm_ == form) {
        drawnMainForm_ = nullptr;
    }
}

void TApplication::MainFormClosed() {
    backend::WidgetSet().Quit(0);
}

void TApplication::MainFormMinimizedChanged() {
    TForm* main = MainForm();
    if (main->Minimized()) {
        // Hidden rather than minimised themselves, as the system does with the windows of a program
        // whose main window is minimised; window managers that offer no minimising of a window
        // without a minimise box would refuse the other way.
        for (TForm* form : forms_) {
            if (form != main && form->Visible()) {
                hiddenWithMain_.push_back(form);
            }
        }
        backend::WidgetSet().SortByStacking(hiddenWithMain_);
        for (TForm* form : hiddenWithMain_) {
            form->Hide();
        }
        return;
    }
    // Back where they were, shown from the bottom up: a window manager puts each window it maps
    // above the ones mapped before it (or, when it may not take the focus, just below the focused
    // window), so they keep their order among themselves. Some managers (openbox, xfwm4) leave the
    // main form, which the user restored, beneath them all: it is raised again, and stays active.
    const std::vector<TForm*> shown = std::exchange(hiddenWithMain_, {});
    for (TForm* form : shown) {
        form->Handle().Show(false);
    }
    if (!shown.empty()) {
        main->Handle().BringToFront();
    }
}

void TApplication::DestroyForms() {
    // The last created goes first, the main form last; each leaves the list as it goes.
    while (!forms_.empty()) {
        delete forms_.back();
    }
}

} // namespace vcl
