// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32WidgetSet.h"

#include "Fonts.h"
#include "Utf16.h"
#include "Win32Button.h"
#include "Win32Edit.h"
#include "Win32Form.h"
#include "Win32Label.h"
#include "Win32StaticText.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/TLabel.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace vcl::win32 {
namespace {

// Runs the program's user interface on Win32. One application window, made in Open, owns the forms
// and carries timers, posted tasks and the icon, so Open has to come before their use. Run offers
// each message to the form it falls in before the ordinary dispatch, until Quit ends the loop. A
// timer object refers back to the application window and stops its timer there when destroyed, so
// it must be gone before Close destroys that window.
class TWin32Timer : public backend::ITimer {
public:
    TWin32Timer(TApplicationWindow& window, UINT_PTR id) : window_(window), id_(id) {}
    ~TWin32Timer() override { window_.StopTimer(id_); }
    TWin32Timer(const TWin32Timer&) = delete;
    TWin32Timer& operator=(const TWin32Timer&) = delete;

private:
    TApplicationWindow& window_;
    UINT_PTR id_;
};

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    // A result equal to the buffer size means the path was cut off: 300 characters fill the first
    // 260, so the call is repeated with 520. A failed call returns 0 and gives an empty path.
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

TWin32Form* MainFormWindow() {
    TForm* main = Application ? Application->MainForm() : nullptr;
    // The cast holds because CreateForm makes nothing but TWin32Form.
    return main ? static_cast<TWin32Form*>(&main->Handle()) : nullptr;
}

} // namespace

void TWin32WidgetSet::Open(const char*) {
    // Fonts, places and sizes are scaled to the screen's density by the program itself.
    SetProcessDPIAware();
    title_ = TApplicationWindow::TitleFor(ProgramPath());
    application_ = std::make_unique<TApplicationWindow>(title_);
    application_->OnRestored = [this] { MainFormRestored(); };
    application_->OnActivated = [this] { ActivateMainForm(); };
    application_->OnClose = [] {
        if (TWin32Form* main = MainFormWindow()) {
            // Posted rather than sent, so this callback returns before the main form handles its
            // close.
            PostMessageW(main->Window(), WM_CLOSE, 0, 0);
        }
    };
}

void TWin32WidgetSet::Close() {
    application_.reset();
    TFonts::RemovePrivateFaces();
}

void TWin32WidgetSet::Initialize(const TProgramInfo&) {
    TFonts::AddPrivateFaces();
    // The task-bar entry's icon is not on the main window's first frame; under Wine it costs a few
    // requests to the X server, so it comes once that frame is drawn.
    const auto setIcon = [this] { application_->SetIcon(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))); };
    // Without an Application there is no first frame to wait for, so the icon is set at once.
    if (Application) {
        Application->AfterFirstFrame(setIcon);
    } else {
        setIcon();
    }
}

void TWin32WidgetSet::MainFormRestored() {
    if (TWin32Form* main = MainFormWindow()) {
        // The facade learns of the restored state before the form is activated.
        main->Facade().MinimizedChanged();
    }
    ActivateMainForm();
}

void TWin32WidgetSet::ActivateMainForm() {
    if (TWin32Form* main = MainFormWindow(); main && main->Visible()) {
        SetForegroundWindow(main->Window());
    }
}

std::unique_ptr<backend::IForm> TWin32WidgetSet::CreateForm(TForm& form) {
    return std::make_unique<TWin32Form>(form, application_->Window());
}

std::unique_ptr<backend::IStaticText> TWin32WidgetSet::CreateStaticText(TStaticText& text) {
    return MakeControl<TWin32StaticText>(text);
}

std::unique_ptr<backend::ITextControl> TWin32WidgetSet::CreateLabel(TLabel& label) {
    return MakeControl<TWin32Label>(label, TWin32Label::TFlow::Lines);
}

std::unique_ptr<backend::IEdit> TWin32WidgetSet::CreateEdit(TEdit& edit) {
    return MakeControl<TWin32Edit>(edit);
}

std::unique_ptr<backend::IButton> TWin32WidgetSet::CreateButton(TButton& button) {
    return MakeControl<TWin32Button>(button);
}

void TWin32WidgetSet::SortByStacking(std::vector<TForm*>& forms) {
    // The system's stack of top-level windows, the top first.
    std::map<HWND, int> depth;
    int next = 0;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        depth[window] = next++;
    }
    const auto depthOf = [&depth](TForm* form) {
        // ExistingWindow is asked so that sorting never makes a window.
        const auto found = depth.find(static_cast<TWin32Form&>(form->Handle()).ExistingWindow());
        return found == depth.end() ? -1 : found->second;
    };
    // Bottom first: depths 0, 2 and 1 come out as 2, 1, 0. A form without a window has -1 and so
    // goes last, as if on top; equal depths keep their order.
    std::stable_sort(forms.begin(), forms.end(), [&depthOf](TForm* a, TForm* b) { return depthOf(a) > depthOf(b); });
}

std::unique_ptr<backend::ITimer> TWin32WidgetSet::StartTimer(int intervalMs, std::function<void()> tick) {
    const UINT_PTR id = application_->StartTimer(intervalMs, std::move(tick));
    if (id == 0) {
        return nullptr;
    }
    return std::make_unique<TWin32Timer>(*application_, id);
}

void TWin32WidgetSet::Post(std::function<void()> task) {
    application_->Post(std::move(task));
}

int TWin32WidgetSet::Run() {
    MSG message{};
    // Both WM_QUIT (0) and an error (-1) end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TWin32Form* form = TWin32Form::FromWindow(GetAncestor(message.hwnd, GA_ROOT));
        if (form && form->HandleKey(message)) {
            // A key the form has handled is not translated, so no character message follows from
            // it.
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // WM_QUIT carries the code given to Quit here.
    return int(message.wParam);
}

void TWin32WidgetSet::Quit(int exitCode) {
    PostQuitMessage(exitCode);
}

void TWin32WidgetSet::EndProcess(int exitCode) {
    // ExitProcess bypasses the C runtime's normal exit, so buffered output is written first.
    std::fflush(nullptr);
    ExitProcess(UINT(exitCode));
}

void TWin32WidgetSet::ShowMessage(std::string_view text) {
    // With no application window, the box is shown without an owner.
    MessageBoxW(application_ ? application_->Window() : nullptr, Widen(text).c_str(), title_.c_str(),
                MB_OK | MB_ICONSTOP);
}

} // namespace vcl::win32

namespace vcl::backend {

IWidgetSet& WidgetSet() {
    static win32::TWin32WidgetSet widgetSet;
    return widgetSet;
}

} // namespace vcl::backend
