// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessagePump.h"

#include "Win32.h"
#include "Win32Form.h"

namespace testsupport::win32 {

// Drains the thread's queue, including messages posted by the handlers it runs, and offers each
// message to its top-level form before the usual translation and dispatch.
void HandlePendingMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            continue;
        }
        vcl::win32::TWin32Form* form = vcl::win32::TWin32Form::FromWindow(GetAncestor(message.hwnd, GA_ROOT));
        // A key the form has taken must not reach TranslateMessage, which would still make a
        // character of it.
        if (form && form->HandleKey(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void WaitForMessages(int timeoutMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(timeoutMs), QS_ALLINPUT);
}

} // namespace testsupport::win32
