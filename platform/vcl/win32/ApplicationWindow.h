// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace vcl::win32 {

// The program's application window: never seen (it has no size), it owns every form and alone has
// the task-bar entry, titled as the program's file is named. Minimising it hides the forms it owns
// and restoring it brings them back, as the system does with owned windows. It also receives the
// timers' ticks and the tasks posted to the event loop.
class TApplicationWindow {
public:
    explicit TApplicationWindow(const std::wstring& title);
    ~TApplicationWindow();
    TApplicationWindow(const TApplicationWindow&) = delete;
    TApplicationWindow& operator=(const TApplicationWindow&) = delete;

    HWND Window() const { return window_; }
    void SetIcon(HICON icon);

    // A repeating timer; 0 when the system has none to give.
    UINT_PTR StartTimer(int intervalMs, std::function<void()> tick);
    void StopTimer(UINT_PTR id);
    void Post(std::function<void()> task);
    // What the application window reports: restored from being minimised, activated (by the task
    // bar or the system), closed from its task-bar entry.
    std::function<void()> OnRestored;
    std::function<void()> OnActivated;
    std::function<void()> OnClose;

    // "stelvar.exe" -> "Stelvar": the file name without its extension, every letter after the first
    // in lower case, as the program's task-bar entry reads.
    static std::wstring TitleFor(const std::wstring& programPath);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::map<UINT_PTR, std::function<void()>> timers_;
    UINT_PTR nextTimer_ = 1;
    std::deque<std::function<void()>> posted_;
};

} // namespace vcl::win32
