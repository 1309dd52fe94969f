// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace testsupport::win32 {

// Handles every message this thread has waiting, as the program's event loop would: the forms see
// their keys (Tab, F6, Enter on a button) before the focused control does. The end of the event loop
// that a test may cause by closing the main form is dropped: the test goes on.
void HandlePendingMessages();

// Waits until a message arrives for this thread or the time is up, whichever comes first.
void WaitForMessages(int timeoutMs);

} // namespace testsupport::win32
