// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationWindow.h"

#include <cwctype>
#include <utility>

namespace vcl::win32 {
namespace {

// Keeps a window of no size that gives the program its task-bar entry and turns window messages
// into callbacks: timers, posted tasks, restoring, activation and closing. The object's pointer
// goes through CreateWindowExW to Procedure, which stores it with the window and from then on
// passes messages to Handle. Ticks and tasks therefore run on the thread that created the window,
// and only while it dispatches messages.
constexpr const wchar_t* WindowClass = L"TApplication";
constexpr UINT RunPosted = WM_APP + 1;

} // namespace

TApplicationWindow::TApplicationWindow(const std::wstring& title) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass);
    // Visible, so that it has the task-bar entry, but of no size, in the middle of the screen.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    window_ = CreateWindowExW(0, WindowClass, title.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                              nullptr, nullptr, windowClass.hInstance, this);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
}

TApplicationWindow::~TApplicationWindow() {
    for (const auto& [id, tick] : timers_) {
        KillTimer(window_, id);
    }
    // Cleared first, so that the messages DestroyWindow sends go to DefWindowProcW and not to an
    // object being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

// The window only refers to the icon, so the caller keeps ownership and must not destroy it while
// it is in use.
void TApplicationWindow::SetIcon(HICON icon) {
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

UINT_PTR TApplicationWindow::StartTimer(int intervalMs, std::function<void()> tick) {
    const UINT_PTR id = nextTimer_++;
    if (!SetTimer(window_, id, UINT(intervalMs), nullptr)) {
        return 0;
    }
    // Storing the tick after starting the timer loses nothing, as WM_TIMER arrives only once
    // messages are dispatched again.
    timers_.emplace(id, std::move(tick));
    return id;
}

void TApplicationWindow::StopTimer(UINT_PTR id) {
    KillTimer(window_, id);
    // A WM_TIMER already queued may still arrive; Handle then finds no entry and ignores it.
    timers_.erase(id);
}

void TApplicationWindow::Post(std::function<void()> task) {
    // Queued before its message is posted; each RunPosted message runs one task, the oldest.
    posted_.push_back(std::move(task));
    PostMessageW(window_, RunPosted, 0, 0);
}

std::wstring TApplicationWindow::TitleFor(const std::wstring& programPath) {
    const std::size_t slash = programPath.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? programPath : programPath.substr(slash + 1);
    // "C:\Apps\MYPROG.EXE" becomes "Myprog". Only the last extension goes, and a name that merely
    // begins with a dot is kept.
    if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0) {
        name.erase(dot);
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        name[i] = wchar_t(i == 0 ? std::towupper(name[i]) : std::towlower(name[i]));
    }
    return name;
}

LRESULT CALLBACK TApplicationWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* creating = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating->lpCreateParams));
        // Set here because Handle uses window_ for messages that arrive before CreateWindowExW has
        // returned.
        static_cast<TApplicationWindow*>(creating->lpCreateParams)->window_ = window;
    }
    auto* self = reinterpret_cast<TApplicationWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TApplicationWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (const auto found = timers_.find(wParam); found != timers_.end()) {
            // A copy: the tick may stop its own timer.
            const std::function<void()> tick = found->second;
            tick();
        }
        return 0;
    case RunPosted:
        if (!posted_.empty()) {
            // Taken out of the queue before it runs, since a task may post others or dispatch
            // messages itself, which would otherwise run it twice.
            const std::function<void()> task = std::move(posted_.front());
            posted_.pop_front();
            task();
        }
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_RESTORED && OnRestored) {
            OnRestored();
        }
        return 0;
    case WM_ACTIVATE:
        // The application window is never used itself: the activation that the system gives it, on
        // restoring or from the task bar, goes on to a form.
        if (LOWORD(wParam) != WA_INACTIVE && OnActivated) {
            OnActivated();
            return 0;
        }
        break;
    case WM_CLOSE:
        // Closing the task-bar entry closes the main form, which ends the program.
        if (OnClose) {
            OnClose();
        }
        // Not passed on: DefWindowProcW would destroy the window, which is left to the destructor.
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace vcl::win32
