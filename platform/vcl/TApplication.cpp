#include "vcl/TApplication.h"

#include "WindowSystem.h"
#include "X11Window.h"
#include "vcl/Graphics.h"
#include "vcl/TForm.h"

#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vcl {

TApplication* Application = nullptr;

namespace {

// The name a task bar shows for the program: the executable's file name without its extension,
// the first letter in upper case and the rest in lower case.
QString ProgramName(const QString& executablePath) {
    const QString base = QFileInfo(executablePath).completeBaseName().toLower();
    return base.isEmpty() ? base : base.left(1).toUpper() + base.mid(1);
}

} // namespace

// Runs before the QApplication part of the object connects to the window system.
int& TApplication::BeforeConnecting(int& argc, char** argv) {
    ChooseWindowSystem();
    WatchConnection(argc > 0 ? argv[0] : nullptr);
    return argc;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(BeforeConnecting(argc, argv), argv) {
    ConnectionEstablished();
    Application = this;
    // The main form's close box ends the program, whatever else is still visible; no other
    // window's closing may end it.
    setQuitOnLastWindowClosed(false);
    setApplicationName(ProgramName(applicationFilePath()));
}

TApplication::~TApplication() {
    DestroyForms();
    Application = nullptr;
}

void TApplication::Initialize() {
    // Qt's own windows (an edit box's context menu, a message box) speak in the layouts' default
    // font, as the forms do. It also spares start-up a face that nothing shows: a line edit lays out
    // its empty text in the application's font before it takes the font of its window.
    setFont(ToQFont(TFont{}));
    // Only the catalogue of Qt's base module: the widgets the program uses take their texts from it,
    // and the others would cost start-up time for nothing.
    if (qtTexts_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTexts_);
    }
}

int TApplication::Run() {
    if (TForm* main = MainForm()) {
        main->Show();
        for (TForm* form : forms_) {
            if (form != main) {
                AfterFirstFrame([form = QPointer<TForm>(form)] {
                    if (form) {
                        form->PrepareInBackground();
                    }
                });
            }
        }
        exec();
    }
    DestroyForms();
    return 0;
}

bool TApplication::OnX11() {
    return x11::Running();
}

void TApplication::SetX11Icon(std::optional<TX11Icon> icon) {
    x11Icon_ = icon;
}

const std::optional<TX11Icon>& TApplication::X11Icon() const {
    return x11Icon_;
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
    QTimer::singleShot(0, this, [this] {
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
    QMessageBox box(QMessageBox::Critical, applicationName(), QString::fromUtf8(error.what()), QMessageBox::Ok);
    box.exec();
}

void TApplication::EndAtOnce() {
    if (endAtOnce_) {
        endAtOnce_();
        return;
    }
    // Deleting a window sends it no close event, so no form is asked anything. Whatever the window
    // system still holds of ours goes with the connection when the process ends.
    DestroyForms();
    std::fflush(nullptr);
    std::_Exit(0);
}

void TApplication::SetEndAtOnce(TEndAtOnce replacement) {
    endAtOnce_ = std::move(replacement);
}

TForm* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front();
}

const std::vector<TForm*>& TApplication::Forms() const {
    return forms_;
}

void TApplication::Adopt(TForm* form) {
    forms_.push_back(form);
    if (form == forms_.front()) {
        form->installEventFilter(this);
    } else {
        // The main form's task-bar entry stands for the whole program.
        form->SetTaskBarEntry(false);
    }
    // A form deleted by anyone else leaves the list, so that it is never deleted twice.
    connect(form, &QObject::destroyed, this, [this, form] {
        std::erase(forms_, form);
        std::erase(hiddenWithMain_, form);
    });
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && watched == MainForm()) {
        FollowMainFormState();
    }
    return QApplication::eventFilter(watched, event);
}

void TApplication::FollowMainFormState() {
    TForm* main = MainForm();
    if (main->isMinimized()) {
        // Hidden rather than minimised themselves, as the system does with the windows of a program
        // whose main window is minimised; window managers that offer no minimising of a window
        // without a minimise box would refuse the other way.
        for (TForm* form : forms_) {
            if (form != main && form->isVisible()) {
                hiddenWithMain_.push_back(form);
            }
        }
        InStackingOrder(hiddenWithMain_);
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
        form->ShowInBackground();
    }
    if (!shown.empty()) {
        main->raise();
        main->activateWindow();
    }
}

void TApplication::InStackingOrder(std::vector<TForm*>& forms) {
    const std::vector<WId> stacking = x11::ClientStacking();
    const auto height = [&stacking](const TForm* form) {
        return std::find(stacking.begin(), stacking.end(), form->internalWinId()) - stacking.begin();
    };
    // Where the window manager does not say, the forms stay in the order they were made.
    std::stable_sort(forms.begin(), forms.end(),
                     [&height](const TForm* lower, const TForm* upper) { return height(lower) < height(upper); });
}

void TApplication::DestroyForms() {
    // The last created goes first, the main form last.
    while (!forms_.empty()) {
        TForm* form = forms_.back();
        forms_.pop_back();
        delete form;
    }
}

} // namespace vcl
