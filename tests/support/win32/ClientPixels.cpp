// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClientPixels.h"

#include "MessagePump.h"

namespace testsupport::win32 {

// Raises the window, has it and its children paint at once and empties the message queue, then
// copies the client area through the window's device context into a 32-bit bitmap whose memory the
// program can read. The colours are returned with the unused top byte cleared, so that it cannot
// make equal pictures differ. An empty client area gives its size and no colours.
TPixels ClientPixels(HWND window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Drawn afresh, children included, from what the window and its controls hold now.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HandlePendingMessages();

    RECT client{};
    GetClientRect(window, &client);
    TPixels pixels;
    pixels.Width = client.right;
    pixels.Height = client.bottom;
    if (pixels.Width <= 0 || pixels.Height <= 0) {
        return pixels;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.Width;
    info.bmiHeader.biHeight = -pixels.Height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC source = GetDC(window);
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(source);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.Width, pixels.Height, source, 0, 0, SRCCOPY);
    // GDI may still be holding the BitBlt in a batch; it must be finished before the bitmap's
    // memory is read directly.
    GdiFlush();
    const auto* colours = static_cast<const std::uint32_t*>(bits);
    pixels.Colours.assign(colours, colours + std::size_t(pixels.Width) * std::size_t(pixels.Height));
    for (std::uint32_t& colour : pixels.Colours) {
        colour &= 0x00FFFFFF;
    }
    // A bitmap cannot be deleted while it is selected, and its memory goes with it, so the colours
    // are copied out before this.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(window, source);
    return pixels;
}

} // namespace testsupport::win32
