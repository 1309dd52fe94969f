// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32Form.h"

#include "ChildWindow.h"
#include "Fonts.h"
#include "Scaling.h"
#include "Utf16.h"
#include "Win32StaticText.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace vcl::win32 {
namespace {

// Every form has a resizable frame and a title bar; the border icons add to it.
constexpr DWORD FrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_CLIPSIBLINGS;
constexpr std::array<std::pair<TBorderIcon, DWORD>, 3> BorderIconStyles{{
    {biSystemMenu, WS_SYSMENU},
    {biMinimize, WS_MINIMIZEBOX},
    {biMaximize, WS_MAXIMIZEBOX},
}};

DWORD StyleFor(unsigned borderIcons) {
    DWORD style = FrameStyle;
    for (const auto& [icon, bits] : BorderIconStyles) {
        if (borderIcons & icon) {
            style |= bits;
        }
    }
    return style;
}

constexpr UINT_PTR ReactivateTimer = 1;
constexpr UINT ReactivateDelayMs = 150;

std::map<HWND, TWin32Form*>& Forms() {
    static std::map<HWND, TWin32Form*> forms;
    return forms;
}

// The forms waiting to be readied in idle time, by their timers.
std::map<UINT_PTR, TWin32Form*>& IdleTimers() {
    static std::map<UINT_PTR, TWin32Form*> waiting;
    return waiting;
}

// One window class for each form class, named as the form's class is ("TForm1").
std::wstring ClassFor(const TFormDesign& design, WNDPROC procedure) {
    std::wstring name = L"T" + Widen(design.Name);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = name.c_str();
    RegisterClassExW(&windowClass); // fails harmlessly when the class is known already
    return name;
}

bool IsButton(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return lstrcmpiW(name, L"Button") == 0;
}

bool IsPushButton(HWND window) {
    if (!IsButton(window)) {
        return false;
    }
    const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

} // namespace

TWin32Form::TWin32Form(TForm& facade, HWND owner)
    : facade_(facade), owner_(owner), caption_(Widen(facade.Design().Caption)) {}

TWin32Form::~TWin32Form() {
    StopIdleTimer();
    if (window_) {
        Forms().erase(window_);
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

HWND TWin32Form::Window() {
    Realize();
    return window_;
}

void TWin32Form::Realize() {
    StopIdleTimer();
    if (window_) {
        return;
    }
    const TFormDesign& design = facade_.Design();
    const std::wstring windowClass = ClassFor(design, Procedure);
    const RECT place = FirstPlace();
    CreateWindowExW(0, windowClass.c_str(), caption_.c_str(), StyleFor(design.BorderIcons), place.left, place.top,
                    place.right - place.left, place.bottom - place.top, owner_, nullptr, GetModuleHandleW(nullptr),
                    this);
    Forms()[window_] = this;
    // Each new child window goes beneath those made before it: made from the top down, the controls
    // end up stacked in the order the layouts made them, with no request to restack them.
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
        (*control)->CreateWindowNow();
    }
}

void TWin32Form::AdoptControl(TChildWindow& control) {
    controls_.push_back(&control);
}

void TWin32Form::ForgetControl(TChildWindow& control) {
    std::erase(controls_, &control);
    std::erase(tabOrder_, &control);
}

TWin32Form* TWin32Form::FromWindow(HWND window) {
    const auto found = Forms().find(window);
    return found == Forms().end() ? nullptr : found->second;
}

void TWin32Form::SetCaption(std::string_view caption) {
    caption_ = Widen(caption);
    if (window_) {
        SetWindowTextW(window_, caption_.c_str());
    }
}

// Where the form first shows: its designed outer size, at its designed place or centred.
RECT TWin32Form::FirstPlace() const {
    const TFormDesign& design = facade_.Design();
    const TSize outer{TScaling::ToDevice(design.Width), TScaling::ToDevice(design.Height)};
    TPoint origin{design.Left, design.Top};
    switch (design.Position) {
    case TPosition::poScreenCenter:
        origin = CentredOrigin({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, outer);
        break;
    case TPosition::poDesktopCenter:
        origin = CentredOrigin({GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)}, outer);
        break;
    case TPosition::poDesigned:
        break;
    }
    return {origin.X, origin.Y, origin.X + outer.Width, origin.Y + outer.Height};
}

void TWin32Form::PlaceForFirstShowing() {
    placed_ = true;
    const TFormDesign& design = facade_.Design();
    // The window was made there; only a screen changed since it was readied moves it.
    const RECT place = FirstPlace();
    RECT now{};
    GetWindowRect(Window(), &now);
    if (!EqualRect(&now, &place)) {
        SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    // Accelerator marks and focus rectangles are always shown, not only once Alt has been pressed.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL | UISF_HIDEFOCUS), 0);
    if (TControl* active = facade_.FindControl(design.ActiveControl)) {
        if (auto* child = dynamic_cast<TChildWindow*>(&active->Handle())) {
            lastFocus_ = child->Window();
        }
    }
    UpdateScrollBars();
}

void TWin32Form::Show(bool activate) {
    if (!placed_) {
        PlaceForFirstShowing();
    }
    if (activate) {
        ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
        if (lastFocus_ && IsWindow(lastFocus_)) {
            SetFocus(lastFocus_);
        }
    } else {
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
}

void TWin32Form::Hide() {
    if (!window_) {
        return;
    }
    const bool wasActive = GetActiveWindow() == window_;
    if (wasActive) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) {
            lastFocus_ = focus;
        }
    }
    // The next form takes the activation while this one is still on the screen: the system would hand
    // it to the owner, the application window that is never seen, and on X11 the window manager
    // would give the keyboard to no window at all.
    if (wasActive) {
        ActivateNextForm();
    }
    ShowWindow(window_, SW_HIDE);
    if (wasActive) {
        // Under X11 the window manager may still take the keyboard away as the window goes; once
        // that has settled, the next form is activated again if no form of the program is active.
        SetTimer(window_, ReactivateTimer, ReactivateDelayMs, nullptr);
    }
}

// The form highest in the stack after this one.
void TWin32Form::ActivateNextForm() {
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window != window_ && FromWindow(window) && IsWindowVisible(window)) {
            SetForegroundWindow(window);
            return;
        }
    }
}

bool TWin32Form::Visible() const {
    return window_ && IsWindowVisible(window_) != FALSE;
}

bool TWin32Form::IsMainForm() const {
    return Application && Application->MainForm() == &facade_;
}

bool TWin32Form::Minimized() const {
    return (window_ && IsIconic(window_)) || (IsMainForm() && IsIconic(owner_));
}

void TWin32Form::BringToFront() {
    SetWindowPos(Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window_);
}

TRect TWin32Form::OuterBounds() const {
    RECT outer = FirstPlace();
    if (window_) {
        GetWindowRect(window_, &outer);
    }
    return {outer.left, outer.top, TScaling::ToLayout(outer.right - outer.left),
            TScaling::ToLayout(outer.bottom - outer.top)};
}

// The application window holds the program's one entry; no form has one of its own.
void TWin32Form::SetTaskBarEntry(bool) {}

// On a timer, which the system delivers only once nothing else is waiting, the main form's controls'
// first painting included: a posted message would come before that.
void TWin32Form::PrepareInBackground() {
    if (!window_ && !idleTimer_) {
        idleTimer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RealizeWhenIdle);
        if (idleTimer_) {
            IdleTimers()[idleTimer_] = this;
        } else {
            Realize();
        }
    }
}

void CALLBACK TWin32Form::RealizeWhenIdle(HWND, UINT, UINT_PTR timer, DWORD) {
    const auto found = IdleTimers().find(timer);
    if (found == IdleTimers().end()) {
        KillTimer(nullptr, timer);
        return;
    }
    found->second->Realize();
}

void TWin32Form::StopIdleTimer() {
    if (idleTimer_) {
        KillTimer(nullptr, idleTimer_);
        IdleTimers().erase(idleTimer_);
        idleTimer_ = 0;
    }
}

void TWin32Form::LinkTabOrder(const std::vector<TControl*>& order) {
    tabOrder_.clear();
    for (TControl* control : order) {
        if (auto* child = dynamic_cast<TChildWindow*>(&control->Handle())) {
            tabOrder_.push_back(child);
        }
    }
}

void TWin32Form::MoveFocus(int step) {
    const auto count = int(tabOrder_.size());
    if (count == 0) {
        return;
    }
    HWND focus = GetFocus();
    const auto here = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                                   [focus](const TChildWindow* child) { return child->Window() == focus; });
    int index = here == tabOrder_.end() ? (step > 0 ? -1 : count) : int(here - tabOrder_.begin());
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        TChildWindow* next = tabOrder_[std::size_t(index)];
        if (next->IsShown() && IsWindowEnabled(next->Window())) {
            SetFocus(next->Window());
            next->EnteredByTab();
            return;
        }
    }
}

// The first prompt, from the top of the stack, whose underlined character this is moves the focus to
// its control, which is entered as by Tab (an edit box selects its text).
bool TWin32Form::FocusByAccelerator(wchar_t key) {
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto* prompt = dynamic_cast<const TWin32StaticText*>(TChildWindow::FromWindow(child));
        TChildWindow* target = prompt ? prompt->AcceleratorTarget(key) : nullptr;
        if (target && target->IsShown() && target->TakesFocus() && IsWindowEnabled(target->Window())) {
            SetFocus(target->Window());
            target->EnteredByTab();
            return true;
        }
    }
    return false;
}

bool TWin32Form::HandleKey(const MSG& message) {
    if (message.message == WM_SYSCHAR) {
        return FocusByAccelerator(wchar_t(message.wParam));
    }
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return false;
    }
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    switch (message.wParam) {
    case VK_TAB:
        if (control || alt) {
            return false;
        }
        MoveFocus(shift ? -1 : 1);
        return true;
    case VK_F6:
        if (control) {
            return false;
        }
        facade_.BringUpNextForm(shift ? -1 : 1);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        // On a button or check box, Left and Right move the focus back and on along the tab order, as
        // the Linux build's buttons do.
        if (control || alt || !IsButton(GetFocus()) || !IsChild(window_, GetFocus())) {
            return false;
        }
        MoveFocus(message.wParam == VK_RIGHT ? 1 : -1);
        return true;
    case VK_RETURN:
        // Enter presses the button that has the focus; no button is a default one.
        if (!control && !alt && IsPushButton(GetFocus()) && IsChild(window_, GetFocus())) {
            SendMessageW(GetFocus(), BM_CLICK, 0, 0);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TWin32Form::ControlsChanged() {
    if (placed_) {
        UpdateScrollBars();
    }
}

void TWin32Form::UpdateScrollBars() {
    if (updatingScrollBars_) {
        return;
    }
    updatingScrollBars_ = true;
    const TSize extent = facade_.ControlsExtent();
    const TSize device{TScaling::ToDevice(extent.Width), TScaling::ToDevice(extent.Height)};
    // A bar that appears takes room from the other direction, so the second pass sees the final area.
    for (int pass = 0; pass < 2; ++pass) {
        RECT client{};
        GetClientRect(window_, &client);
        SCROLLINFO horizontal{
            sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, std::max(0, device.Width - 1), UINT(client.right), 0, 0};
        SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
        SCROLLINFO vertical{
            sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, std::max(0, device.Height - 1), UINT(client.bottom), 0, 0};
        SetScrollInfo(window_, SB_VERT, &vertical, TRUE);
    }
    SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(window_, SB_HORZ, &horizontal);
    SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(window_, SB_VERT, &vertical);
    ScrollTo({horizontal.nPos, vertical.nPos});
    updatingScrollBars_ = false;
}

void TWin32Form::Scroll(int bar, WORD request) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window_, bar, &info);
    const int line = TScaling::ToDevice(8);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += int(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window_, bar, &info, TRUE);
    GetScrollInfo(window_, bar, &info); // as the system clamped it
    POINT offset = scrolled_;
    (bar == SB_HORZ ? offset.x : offset.y) = info.nPos;
    ScrollTo(offset);
}

void TWin32Form::ScrollTo(POINT offset) {
    const int dx = scrolled_.x - offset.x;
    const int dy = scrolled_.y - offset.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    scrolled_ = offset;
    ScrollWindowEx(window_, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

LRESULT CALLBACK TWin32Form::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* creating = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating->lpCreateParams));
        reinterpret_cast<TWin32Form*>(creating->lpCreateParams)->window_ = window;
    }
    auto* self = reinterpret_cast<TWin32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TWin32Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == ReactivateTimer) {
            KillTimer(window_, ReactivateTimer);
            if (!FromWindow(GetForegroundWindow())) {
                ActivateNextForm();
            }
            return 0;
        }
        break;
    case WM_CLOSE:
        Hide();
        facade_.CloseRequested();
        return 0;
    case WM_SYSCOMMAND:
        // The main form's minimise box minimises the whole program: the application window, which
        // hides every form with it, as it does the windows it owns.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && IsMainForm()) {
            ShowWindow(owner_, SW_MINIMIZE);
            facade_.MinimizedChanged();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) {
                lastFocus_ = focus;
            }
        } else if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window_, &paint);
        EndPaint(window_, &paint);
        if (!drawn_) {
            drawn_ = true;
            facade_.FirstFrameOnScreen();
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const TChildWindow* child = TChildWindow::FromWindow(reinterpret_cast<HWND>(lParam));
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, child ? child->TextColor() : GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CTLCOLOREDIT: {
        const TChildWindow* child = TChildWindow::FromWindow(reinterpret_cast<HWND>(lParam));
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, child ? child->TextColor() : GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_COMMAND:
        if (TChildWindow* child = TChildWindow::FromWindow(reinterpret_cast<HWND>(lParam))) {
            child->Command(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (TChildWindow* child = TChildWindow::FromWindow(item.hwndItem); child && child->DrawItem(item)) {
            return TRUE;
        }
        break;
    }
    case WM_SIZE:
        if (placed_ && wParam != SIZE_MINIMIZED) {
            UpdateScrollBars();
        }
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace vcl::win32
