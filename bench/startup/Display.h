// SPDX-License-Identifier: GPL-3.0-or-later
// The X display as the start-up benchmark sees it from outside: windows reported as they are created,
// each watched for damage from that moment on, their pictures read back, and a synthetic mouse.
#pragma once

#include "WindowPicture.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace startup {

using Clock = std::chrono::steady_clock;

using TPicture = TWindowPicture;

// A window's contents changed on the screen; Seen is when the report was read.
struct TDamage {
    xcb_window_t Window = XCB_WINDOW_NONE;
    Clock::time_point Seen;
};

class TDisplay {
public:
    // Throws std::runtime_error without a display or without the DAMAGE and XTEST extensions.
    TDisplay();
    ~TDisplay();
    TDisplay(const TDisplay&) = delete;
    TDisplay& operator=(const TDisplay&) = delete;

    // Reads events until the deadline, or until onDamage returns true. Every window created on the
    // root is watched for damage as soon as its creation is read, before it can be mapped; a report
    // is re-armed before onDamage runs, so that drawing after it is reported again.
    void Pump(Clock::time_point deadline, const std::function<bool(const TDamage&)>& onDamage);
    // Stops watching every window seen so far (those of an earlier run).
    void Forget();

    std::string Title(xcb_window_t window);
    std::optional<TPicture> Grab(xcb_window_t window);
    std::optional<std::pair<int, int>> ToRoot(xcb_window_t window, int x, int y);
    std::pair<int, int> ScreenSize() const;

    void MovePointer(int x, int y);
    // Button 1 pressed and released at the pointer, sent together.
    void Click();

private:
    xcb_atom_t Atom(const char* name);
    void Watch(xcb_window_t window);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    std::uint8_t damageEvent_ = 0;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
    std::map<xcb_window_t, xcb_damage_damage_t> watched_;
    std::map<xcb_damage_damage_t, xcb_window_t> byDamage_;
    std::map<xcb_window_t, std::string> titles_;
};

} // namespace startup
