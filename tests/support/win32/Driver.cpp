// SPDX-License-Identifier: GPL-3.0-or-later
// The test driver on the Win32 backend: keys and clicks as the keyboard and the mouse give them
// (SendInput), and what a person sees read from the windows themselves (texts, rectangles, styles,
// check states, the focus, the client area's pixels). A control's window is asked of its handle each
// time, never kept, since the backend may make a form's child windows only later.

#include "support/Driver.h"

#include "ChildWindow.h"
#include "ClientPixels.h"
#include "Input.h"
#include "MessagePump.h"
#include "Scaling.h"
#include "Utf16.h"
#include "Win32.h"
#include "Win32Form.h"
#include "vcl/TApplication.h"
#include "vcl/TControl.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"
#include "vcl/TTextControl.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <utility>

namespace driver {
namespace {

using testsupport::win32::HandlePendingMessages;
using vcl::win32::Narrow;
using vcl::win32::Widen;

constexpr std::array<std::pair<TKey, WORD>, 8> Keys{{
    {TKey::Tab, VK_TAB},
    {TKey::Space, VK_SPACE},
    {TKey::Enter, VK_RETURN},
    {TKey::Escape, VK_ESCAPE},
    {TKey::Delete, VK_DELETE},
    {TKey::Home, VK_HOME},
    {TKey::End, VK_END},
    {TKey::F6, VK_F6},
}};

constexpr std::array<std::pair<unsigned, WORD>, 3> Modifiers{{
    {Shift, VK_SHIFT},
    {Control, VK_CONTROL},
    {Alt, VK_MENU},
}};

// The message box's text is the static control with this identifier, as in every Windows message box.
constexpr int MessageBoxTextId = 0xFFFF;
constexpr UINT AnswerIntervalMs = 10;

HWND WindowOf(const vcl::TForm& form) {
    return static_cast<vcl::win32::TWin32Form&>(form.Handle()).Window();
}

HWND WindowOf(const vcl::TControl& control) {
    return dynamic_cast<const vcl::win32::TChildWindow&>(control.Handle()).Window();
}

std::wstring WindowText(HWND window) {
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    std::array<wchar_t, 64> name{};
    return std::wstring(name.data(), std::size_t(GetClassNameW(window, name.data(), int(name.size()))));
}

LONG StyleOf(HWND window) {
    return GetWindowLongW(window, GWL_STYLE);
}

bool IsCheckBox(HWND window) {
    const LONG type = StyleOf(window) & BS_TYPEMASK;
    return lstrcmpiW(ClassOf(window).c_str(), L"Button") == 0 &&
           (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE);
}

bool IsEdit(HWND window) {
    return lstrcmpiW(ClassOf(window).c_str(), L"Edit") == 0;
}

// The control's rectangle on its form's client area, in the form's pixels.
RECT OnForm(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string Rect(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// An own-class label keeps what it last drew as its window text; one on a form that has never been
// shown has drawn nothing yet, so it is asked to draw once (into nothing) before it is read.
std::wstring LabelText(HWND window) {
    if (!IsWindowVisible(window)) {
        SendMessageW(window, WM_PAINT, 0, 0);
    } else {
        UpdateWindow(window);
    }
    return WindowText(window);
}

// Under Wine the window manager answers a window's mapping and moves a moment later, and until it has,
// its answer to an earlier request can still put the window back for a while. A person moves a
// window that has come to rest, and lets go of it once it has: the window's rectangle has not
// changed for a while.
void WaitUntilStill(HWND window) {
    constexpr auto Quiet = std::chrono::milliseconds(250);
    constexpr auto Longest = std::chrono::seconds(3);
    const auto start = std::chrono::steady_clock::now();
    RECT last{};
    GetWindowRect(window, &last);
    auto since = start;
    for (auto now = start; now - since < Quiet && now - start < Longest; now = std::chrono::steady_clock::now()) {
        HandlePendingMessages();
        RECT r{};
        GetWindowRect(window, &r);
        if (!EqualRect(&r, &last)) {
            last = r;
            since = now;
        }
        testsupport::win32::WaitForMessages(10);
    }
    HandlePendingMessages();
}

std::vector<std::function<void()>>& StartTasks() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

// The backend's first window, the hidden application window it makes while the application object is
// being made: the tasks run before it is made, so before any form, control or timer. (Forms' windows
// come only at their first showing, too late for a task such as refusing timers.)
HHOOK& StartHook() {
    static HHOOK hook = nullptr;
    return hook;
}

LRESULT CALLBACK WatchForStart(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && StartHook()) {
        UnhookWindowsHookEx(std::exchange(StartHook(), nullptr));
        for (const std::function<void()>& task : StartTasks()) {
            task();
        }
        return 0;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct TAnswering {
    std::function<void(const std::string&)> OnMessage;
    std::function<void(const std::string&)> OnWindowShown;
};

TAnswering& Answering() {
    static TAnswering answering;
    return answering;
}

BOOL CALLBACK AnswerWindow(HWND window, LPARAM) {
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    if (ClassOf(window) == L"#32770") {
        Answering().OnMessage(Narrow(WindowText(GetDlgItem(window, MessageBoxTextId))));
        if (HWND ok = GetDlgItem(window, IDOK)) {
            SendMessageW(ok, BM_CLICK, 0, 0);
        }
    } else if (const vcl::win32::TWin32Form* form = vcl::win32::TWin32Form::FromWindow(window)) {
        Answering().OnWindowShown(form->Facade().Name());
    }
    return TRUE;
}

void CALLBACK AnswerMessageBoxesNow(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), AnswerWindow, 0);
}

} // namespace

void Click(const vcl::TControl& control) {
    HWND window = WindowOf(control);
    RECT r{};
    GetWindowRect(window, &r);
    POINT where{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (IsCheckBox(window)) {
        // On the caption, beside the box.
        where.x = std::min(r.left + vcl::win32::TScaling::ToDevice(40), where.x);
    }
    testsupport::win32::ClickAt(window, where);
    HandlePendingMessages();
}

void PressKey(TKey key, unsigned modifiers) {
    WORD virtualKey = 0;
    for (const auto& [ours, theirs] : Keys) {
        if (ours == key) {
            virtualKey = theirs;
        }
    }
    std::vector<WORD> held;
    for (const auto& [ours, theirs] : Modifiers) {
        if (modifiers & ours) {
            held.push_back(theirs);
        }
    }
    testsupport::win32::SendKey(virtualKey, held);
    HandlePendingMessages();
}

void TypeText(std::string_view text) {
    testsupport::win32::SendCharacters(Widen(text));
    HandlePendingMessages();
}

void Paste(std::string_view text) {
    const std::wstring wide = Widen(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
        GlobalUnlock(memory);
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            if (!SetClipboardData(CF_UNICODETEXT, memory)) {
                GlobalFree(memory);
            }
            CloseClipboard();
        } else {
            GlobalFree(memory);
        }
    }
    testsupport::win32::SendKey('V', {VK_CONTROL});
    HandlePendingMessages();
}

bool FocusControl(const vcl::TControl& control) {
    HWND window = WindowOf(control);
    if (!(StyleOf(window) & WS_TABSTOP)) {
        return false;
    }
    SetForegroundWindow(GetAncestor(window, GA_ROOT));
    SetFocus(window);
    return WaitUntil([&control] { return GetFocus() == WindowOf(control); });
}

// What a person does with a window's frame (its title bar, close box and edges) reaches the program
// as the system's own calls and messages for it: the frame is the window manager's under Wine.
void Activate(const vcl::TForm& form) {
    SetWindowPos(WindowOf(form), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(WindowOf(form));
    HandlePendingMessages();
}

void Close(const vcl::TForm& form) {
    PostMessageW(WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    HandlePendingMessages();
}

void Move(const vcl::TForm& form, int dx, int dy) {
    WaitUntilStill(WindowOf(form));
    RECT r{};
    GetWindowRect(WindowOf(form), &r);
    SetWindowPos(WindowOf(form), nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    WaitUntilStill(WindowOf(form));
}

void SetScreenBounds(const vcl::TForm& form, const vcl::TRect& outer) {
    WaitUntilStill(WindowOf(form));
    SetWindowPos(WindowOf(form), nullptr, outer.Left, outer.Top, outer.Width, outer.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    WaitUntilStill(WindowOf(form));
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        HandlePendingMessages();
        if (condition()) {
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        testsupport::win32::WaitForMessages(int(std::min<long long>(left.count(), 10)));
    }
}

void Settle() {
    HandlePendingMessages();
}

bool WaitUntilOnScreen(const vcl::TForm& form) {
    return WaitUntil([&form] {
        HWND window = WindowOf(form);
        return IsWindowVisible(window) && !IsIconic(window) && !GetUpdateRect(window, nullptr, FALSE);
    });
}

bool WaitUntilActive(const vcl::TForm& form) {
    return WaitUntil([&form] {
        HWND window = WindowOf(form);
        return GetActiveWindow() == window && GetForegroundWindow() == window;
    });
}

void WhenApplicationStarts(std::function<void()> task) {
    StartTasks().push_back(std::move(task));
    if (!StartHook()) {
        StartHook() = SetWindowsHookExW(WH_CBT, WatchForStart, nullptr, GetCurrentThreadId());
    }
}

void AnswerMessageBoxes(std::function<void(const std::string& text)> onMessage,
                        std::function<void(const std::string& formName)> onWindowShown) {
    Answering() = {std::move(onMessage), std::move(onWindowShown)};
    // A thread timer of its own, not one through vcl::backend::StartTimer, which a test may refuse;
    // a message box's own loop handles it too.
    SetTimer(nullptr, 0, AnswerIntervalMs, AnswerMessageBoxesNow);
}

vcl::TForm* ActiveForm() {
    if (!vcl::Application) {
        return nullptr;
    }
    HWND active = GetActiveWindow();
    if (!active) {
        return nullptr;
    }
    for (vcl::TForm* form : vcl::Application->Forms()) {
        if (WindowOf(*form) == active) {
            return form;
        }
    }
    return nullptr;
}

vcl::TControl* FocusedControl() {
    if (!vcl::Application) {
        return nullptr;
    }
    // A control whose window is not made yet has none to match.
    HWND focus = GetFocus();
    if (!focus) {
        return nullptr;
    }
    for (vcl::TForm* form : vcl::Application->Forms()) {
        for (const std::unique_ptr<vcl::TControl>& control : form->Controls()) {
            if (WindowOf(*control) == focus) {
                return control.get();
            }
        }
    }
    return nullptr;
}

std::string ShownText(const vcl::TControl& control) {
    HWND window = WindowOf(control);
    if (dynamic_cast<const vcl::TTextControl*>(&control) && ClassOf(window) != L"Static") {
        return Narrow(LabelText(window));
    }
    return Narrow(WindowText(window));
}

std::string SelectedText(const vcl::TEdit& edit) {
    HWND window = WindowOf(edit);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring text = WindowText(window);
    if (start >= end || end > text.size()) {
        return {};
    }
    return Narrow(std::wstring_view(text).substr(start, end - start));
}

vcl::TRect ScreenBounds(const vcl::TForm& form) {
    RECT r{};
    GetWindowRect(WindowOf(form), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

vcl::TSize DesktopSize() {
    return {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

vcl::TSize ClientViewSize(const vcl::TForm& form) {
    RECT client{};
    GetClientRect(WindowOf(form), &client);
    return {vcl::win32::TScaling::ToLayout(client.right), vcl::win32::TScaling::ToLayout(client.bottom)};
}

bool ScrollBarsShown(const vcl::TForm& form) {
    return (StyleOf(WindowOf(form)) & (WS_HSCROLL | WS_VSCROLL)) != 0;
}

bool ClientsLookAlike(const vcl::TForm& first, const vcl::TForm& second) {
    return testsupport::win32::ClientPixels(WindowOf(first)) == testsupport::win32::ClientPixels(WindowOf(second));
}

std::vector<std::string> Snapshot() {
    std::vector<std::string> lines;
    const vcl::TControl* focus = FocusedControl();
    lines.push_back("focus " + (focus ? focus->Name() : std::string("-")));
    const vcl::TForm* active = ActiveForm();
    lines.push_back("active " + (active ? active->Name() : std::string("-")));
    for (const vcl::TForm* form : vcl::Application->Forms()) {
        HWND window = WindowOf(*form);
        RECT outer{};
        GetWindowRect(window, &outer);
        lines.push_back(form->Name() + " visible=" + std::to_string(IsWindowVisible(window) != FALSE) + " " +
                        Rect(outer) + " " + Narrow(WindowText(window)));
        for (const std::unique_ptr<vcl::TControl>& control : form->Controls()) {
            HWND child = WindowOf(*control);
            // A label's caption, not the live facts an information label shows with it.
            const auto* label = dynamic_cast<const vcl::TTextControl*>(control.get());
            std::string line = "  " + control->Name() + " " + Rect(OnForm(child)) +
                               " visible=" + std::to_string(IsWindowVisible(child) != FALSE) +
                               " enabled=" + std::to_string(IsWindowEnabled(child) != FALSE) +
                               " text=" + (label ? label->Caption() : Narrow(WindowText(child)));
            if (lstrcmpiW(ClassOf(child).c_str(), L"Button") == 0) {
                const LRESULT state = SendMessageW(child, BM_GETSTATE, 0, 0);
                line += " checked=" + std::to_string((state & BST_CHECKED) != 0) +
                        " down=" + std::to_string((state & BST_PUSHED) != 0);
            } else if (IsEdit(child)) {
                DWORD start = 0;
                DWORD end = 0;
                SendMessageW(child, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                line += " selection=" + std::to_string(start) + "-" + std::to_string(end);
            }
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace driver
