// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtWidgetSet.h"

#include "ProgramIcon.h"
#include "QtButton.h"
#include "QtEdit.h"
#include "QtForm.h"
#include "QtLabel.h"
#include "QtStaticText.h"
#include "Utf8Text.h"
#include "vcl/TApplication.h"
#include "x11/X11Window.h"

#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vcl::qt {
namespace {

// Carries out the toolkit's platform calls with Qt: it makes the widgets behind forms and
// controls, runs the event loop, and offers timers, posted tasks and message boxes. One widget
// set, handed out by WidgetSet(), owns the Qt application object. Open must create that object
// before Initialize uses it, and Close destroys it. Each control's widget is created on the client
// area of its form's window, so the form's handle must exist first.
class TQtTimer : public backend::ITimer {
public:
    TQtTimer(int intervalMs, std::function<void()> tick) {
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start(intervalMs);
    }
    bool Running() const { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

// A cross-cast from the backend interface to the Qt side of the same object. Being a reference
// cast, it throws std::bad_cast for a handle that is not a TQtHandle.
QWidget& WidgetOf(backend::IControl& handle) {
    return dynamic_cast<TQtHandle&>(handle).Widget();
}

QWidget& WidgetOf(const TControl& control) {
    return WidgetOf(control.Handle());
}

QWidget& WidgetOf(const TForm& form) {
    return dynamic_cast<TQtForm&>(form.Handle());
}

QWidget* ClientOf(const TControl& control) {
    return dynamic_cast<TQtForm&>(control.Form().Handle()).Client();
}

void TQtWidgetSet::Open(const char* programPath) {
    programPath_ = programPath ? programPath : "";
    // Qt keeps this pointer, so programPath_ must not be reassigned while the application lives.
    argv_[0] = programPath_.data();
    argc_ = 1;
    application_ = std::make_unique<TQtApplication>(argc_, argv_);
}

void TQtWidgetSet::Close() {
    application_.reset();
}

void TQtWidgetSet::Initialize(const TProgramInfo& info) {
    application_->Initialize();
    QApplication::setApplicationVersion(FromUtf8(info.Version));
    QGuiApplication::setDesktopFileName(FromUtf8(info.ApplicationId));
    // Every size drawn, so that each place the window system shows the icon gets a sharp one.
    SetProgramIcon();
}

std::unique_ptr<backend::IForm> TQtWidgetSet::CreateForm(TForm& form) {
    return std::make_unique<TQtForm>(form);
}

std::unique_ptr<backend::IStaticText> TQtWidgetSet::CreateStaticText(TStaticText& text) {
    return std::make_unique<TQtStaticText>(ClientOf(text), text);
}

std::unique_ptr<backend::ITextControl> TQtWidgetSet::CreateLabel(TLabel& label) {
    return std::make_unique<TQtLabel>(ClientOf(label), label);
}

std::unique_ptr<backend::IEdit> TQtWidgetSet::CreateEdit(TEdit& edit) {
    return std::make_unique<TQtEdit>(ClientOf(edit), edit);
}

std::unique_ptr<backend::IButton> TQtWidgetSet::CreateButton(TButton& button) {
    return std::make_unique<TQtButton>(ClientOf(button), button);
}

void TQtWidgetSet::SortByStacking(std::vector<TForm*>& forms) {
    const std::vector<WId> stacking = x11::ClientStacking();
    const auto height = [&stacking](const TForm* form) {
        // internalWinId() does not create a native window, as winId() would. A form not found gets
        // the list's size as its height: with stacking {7, 3, 9}, window 9 has height 2 and an
        // unlisted one 3, so it sorts last. The stable sort keeps the order among unlisted forms.
        return std::find(stacking.begin(), stacking.end(), WidgetOf(*form).internalWinId()) - stacking.begin();
    };
    std::stable_sort(forms.begin(), forms.end(),
                     [&height](const TForm* lower, const TForm* upper) { return height(lower) < height(upper); });
}

std::unique_ptr<backend::ITimer> TQtWidgetSet::StartTimer(int intervalMs, std::function<void()> tick) {
    auto timer = std::make_unique<TQtTimer>(intervalMs, std::move(tick));
    // A timer that Qt could not start, for instance with a negative interval, is destroyed here
    // and the caller gets null.
    return timer->Running() ? std::move(timer) : nullptr;
}

void TQtWidgetSet::Post(std::function<void()> task) {
    // Runs from the event loop, not inside this call. With the application as context, a task
    // still waiting when Close destroys it is dropped.
    QTimer::singleShot(0, application_.get(), std::move(task));
}

int TQtWidgetSet::Run() {
    return QApplication::exec();
}

void TQtWidgetSet::Quit(int exitCode) {
    QApplication::exit(exitCode);
}

void TQtWidgetSet::EndProcess(int exitCode) {
    // _Exit runs no destructors or exit handlers and need not flush stdio, so buffered output is
    // written first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void TQtWidgetSet::ShowMessage(std::string_view text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), FromUtf8(text), QMessageBox::Ok);
    // Blocks in a nested event loop until dismissed, so timers and posted tasks can run meanwhile.
    box.exec();
}

} // namespace vcl::qt

namespace vcl::backend {

IWidgetSet& WidgetSet() {
    // Never destroyed: a process that ends by exit() while the application object still exists (a
    // test program listing its functions) must not have Qt's application object torn down among the
    // static objects, after the parts of Qt it needs.
    static qt::TQtWidgetSet* const widgetSet = new qt::TQtWidgetSet;
    return *widgetSet;
}

} // namespace vcl::backend
