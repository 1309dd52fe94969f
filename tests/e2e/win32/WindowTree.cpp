// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the windows of every running process whose executable has the given file name, one line per
// window, children indented under their parent, so that a test can read a program from outside:
//   window_tree.exe [--accessibility] stelvar.exe
// Each line: depth, then key=value fields (hwnd, class, id, text, rect and client in screen
// coordinates as left,top,right,bottom, style, exstyle, visible, enabled, check, an edit box's
// selection, owner, and the thread's focus, active and foreground windows). Texts are UTF-8 with ", \, tab, CR and LF
// escaped. With --accessibility also what assistive technology is told of each window: the standard class it says it
// stands for when asked (classidx, 65536 + the class's index, 0 without an answer), and the role, name, state and value
// of its client object as oleacc gives it (AccessibleObjectFromWindow). Exit code 0 with at least one window found, 1
// with none.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::string Quoted(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            result += "\\\"";
            break;
        case '\\':
            result += "\\\\";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\n':
            result += "\\n";
            break;
        default:
            result += c;
        }
    }
    return result + "\"";
}

std::string Hex(const void* value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(value)));
    return text;
}

std::string Rect(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// The window's text as the window itself gives it (WM_GETTEXT), so that controls that keep their
// text answer too.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) {
        return L"<no answer>";
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    text.resize(copied);
    return text;
}

// -1 for windows that are no check box or radio button.
int CheckOf(HWND window) {
    if (ClassOf(window) != L"Button") {
        return -1;
    }
    const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    const bool checkable = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                           type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    if (!checkable) {
        return -1;
    }
    DWORD_PTR state = 0;
    SendMessageTimeoutW(window, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
    return int(state);
}

// An edit box's selection as "start,end" (EM_GETSEL's answer without buffers), empty for other windows.
std::string SelectionOf(HWND window) {
    if (ClassOf(window) != L"Edit") {
        return {};
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer);
    return std::to_string(LOWORD(answer)) + "," + std::to_string(HIWORD(answer));
}

struct TThreadFocus {
    HWND Focus = nullptr;
    HWND Active = nullptr;
};

std::wstring Taken(BSTR text) {
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

// The object's answers about itself (CHILDID_SELF); -1 for a role or state it gives none of.
struct TAccessible {
    LRESULT ClassIndex = 0;
    long Role = -1;
    long State = -1;
    std::wstring Name;
    std::wstring Value;
};

TAccessible AccessibleOf(HWND window) {
    TAccessible result;
    DWORD_PTR index = 0;
    if (SendMessageTimeoutW(window, WM_GETOBJECT, 0, OBJID_QUERYCLASSNAMEIDX, SMTO_ABORTIFHUNG, 2000, &index)) {
        result.ClassIndex = LRESULT(index);
    }
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object) {
        return result;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT answer;
    VariantInit(&answer);
    if (SUCCEEDED(object->get_accRole(self, &answer)) && answer.vt == VT_I4) {
        result.Role = answer.lVal;
    }
    VariantClear(&answer);
    if (SUCCEEDED(object->get_accState(self, &answer)) && answer.vt == VT_I4) {
        result.State = answer.lVal;
    }
    VariantClear(&answer);
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text))) {
        result.Name = Taken(text);
    }
    text = nullptr;
    if (SUCCEEDED(object->get_accValue(self, &text))) {
        result.Value = Taken(text);
    }
    object->Release();
    return result;
}

void Print(HWND window, int depth, const TThreadFocus& focus, bool accessibility, std::string& out) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    out += std::to_string(depth);
    out += " hwnd=" + Hex(window);
    out += " class=" + Quoted(Utf8(ClassOf(window)));
    out += " id=" + std::to_string(GetWindowLongPtrW(window, GWLP_ID));
    out += " text=" + Quoted(Utf8(TextOf(window)));
    out += " rect=" + Rect(bounds);
    out += " client=" + Rect(client);
    out += " style=" + Hex(reinterpret_cast<void*>(UINT_PTR(DWORD(GetWindowLongW(window, GWL_STYLE)))));
    out += " exstyle=" + Hex(reinterpret_cast<void*>(UINT_PTR(DWORD(GetWindowLongW(window, GWL_EXSTYLE)))));
    out += " visible=" + std::to_string(IsWindowVisible(window) ? 1 : 0);
    out += " iconic=" + std::to_string(IsIconic(window) ? 1 : 0);
    out += " enabled=" + std::to_string(IsWindowEnabled(window) ? 1 : 0);
    out += " check=" + std::to_string(CheckOf(window));
    out += " selection=" + Quoted(SelectionOf(window));
    out += " owner=" + Hex(GetWindow(window, GW_OWNER));
    out += " focus=" + std::to_string(window == focus.Focus ? 1 : 0);
    out += " active=" + std::to_string(window == focus.Active ? 1 : 0);
    out += " foreground=" + std::to_string(window == GetForegroundWindow() ? 1 : 0);
    if (accessibility) {
        const TAccessible object = AccessibleOf(window);
        out += " classidx=" + std::to_string(object.ClassIndex);
        out += " role=" + std::to_string(object.Role);
        out += " state=" + Hex(reinterpret_cast<void*>(UINT_PTR(DWORD(object.State))));
        out += " name=" + Quoted(Utf8(object.Name));
        out += " value=" + Quoted(Utf8(object.Value));
    }
    out += "\n";
}

// Children in their order below the parent (the top of the stack first), each followed by its own.
void PrintChildren(HWND parent, int depth, const TThreadFocus& focus, bool accessibility, std::string& out) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Print(child, depth, focus, accessibility, out);
        PrintChildren(child, depth + 1, focus, accessibility, out);
    }
}

std::wstring ExecutableName(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) {
        return {};
    }
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const BOOL found = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    if (!found) {
        return {};
    }
    const std::wstring full(path, size);
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

struct TSearch {
    std::wstring Executable;
    std::vector<HWND> TopLevel;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<TSearch*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (lstrcmpiW(ExecutableName(processId).c_str(), search.Executable.c_str()) == 0) {
        search.TopLevel.push_back(window);
    }
    return TRUE;
}

} // namespace

// The wide-character entry point, named as the platform names it.
int wmain(int argc, wchar_t** argv) { // NOLINT(readability-identifier-naming)
    const bool accessibility = argc == 3 && lstrcmpW(argv[1], L"--accessibility") == 0;
    if (argc != (accessibility ? 3 : 2)) {
        std::fputs("usage: window_tree.exe [--accessibility] EXECUTABLE-NAME\n", stderr);
        return 2;
    }
    if (accessibility) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    TSearch search{argv[argc - 1], {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    std::string out;
    for (HWND window : search.TopLevel) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
        const TThreadFocus focus{info.hwndFocus, info.hwndActive};
        Print(window, 0, focus, accessibility, out);
        PrintChildren(window, 1, focus, accessibility, out);
    }
    // Raw bytes, so that neither the C runtime nor the console turns the UTF-8 or the line ends.
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), DWORD(out.size()), &written, nullptr);
    return search.TopLevel.empty() ? 1 : 0;
}
