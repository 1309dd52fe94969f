// SPDX-License-Identifier: GPL-3.0-or-later

#include "Input.h"

#include <algorithm>
#include <vector>

namespace testsupport::win32 {
namespace {

// Turns keys, characters and clicks into INPUT records and hands each action to SendInput as one
// batch, so that no other input comes between its events. This only queues the events: the target
// sees them once its thread handles its messages. A click on a target covered by another window is
// posted to the target as button messages instead.
INPUT Key(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    return input;
}

INPUT Character(wchar_t unit, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // The virtual key stays 0, as KEYEVENTF_UNICODE requires. A character outside the basic plane
    // arrives as two units, each with its own press and release.
    input.ki.wScan = WORD(unit);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
    return input;
}

// Absolute mouse positions run from 0 to 65535 over the whole virtual desktop.
INPUT Mouse(POINT screen, DWORD flags) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // The last pixel must map to 65535, hence the division by width - 1. With left 0 and width
    // 1920, x = 1919 gives 65535 and x = 960 gives 32785. The long long factor keeps the product
    // from overflowing, and left may be negative when a monitor lies left of the primary one.
    input.mi.dx = LONG(((screen.x - left) * 65535LL + width / 2) / std::max(1, width - 1));
    input.mi.dy = LONG(((screen.y - top) * 65535LL + height / 2) / std::max(1, height - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    return input;
}

void Send(std::vector<INPUT>& inputs) {
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

} // namespace

void SendKey(WORD key, const std::vector<WORD>& modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) {
        inputs.push_back(Key(modifier, true));
    }
    inputs.push_back(Key(key, true));
    inputs.push_back(Key(key, false));
    // Released in reverse, so that the modifiers nest: Shift, Control and a key end with Control
    // up, then Shift up.
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        inputs.push_back(Key(*modifier, false));
    }
    Send(inputs);
}

void SendCharacters(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        inputs.push_back(Character(unit, true));
        inputs.push_back(Character(unit, false));
    }
    Send(inputs);
}

void ClickAt(HWND target, POINT screen) {
    HWND hit = WindowFromPoint(screen);
    if (hit == target || IsChild(target, hit)) {
        std::vector<INPUT> inputs{Mouse(screen, MOUSEEVENTF_MOVE), Mouse(screen, MOUSEEVENTF_LEFTDOWN),
                                  Mouse(screen, MOUSEEVENTF_LEFTUP)};
        Send(inputs);
        return;
    }
    POINT client = screen;
    ScreenToClient(target, &client);
    const LPARAM where = MAKELPARAM(client.x, client.y);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(target, WM_LBUTTONUP, 0, where);
}

} // namespace testsupport::win32
