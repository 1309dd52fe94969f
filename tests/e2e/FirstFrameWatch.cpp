// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and watches, from outside, what its window with a given title shows on the screen
// at the very first moment it can be seen, against what it shows once it has settled.
//
//     e2e_FirstFrameWatch [--fitted-once] TITLE PROGRAM [ARGS...]
//
// The window's first frame is read the moment the window becomes viewable, before the program has had
// a chance to react to being mapped. Exit status 0 when that first frame already is the settled window
// (all but a few pixels alike, such as a focus mark drawn once the window is active), 1 when it is not,
// 2 when the window could not be watched. --fitted-once is for a window manager that says what frame
// it draws only once it has mapped the window (kwin): the window may then change its size once, and
// the first frame must show what the settled window shows where the two overlap.

#include "WindowPicture.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <chrono>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> TReply<T> Own(T* reply) {
    return TReply<T>(reply, &std::free);
}

// The share of pixels that may differ between the first and the settled frame.
constexpr double AllowedDifference = 0.01;

using TFrame = TWindowPicture;

class TWatcher {
public:
    TWatcher() : connection_(xcb_connect(nullptr, nullptr)) {
        if (!xcb_connection_has_error(connection_)) {
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        }
    }
    ~TWatcher() { xcb_disconnect(connection_); }

    bool Connected() const { return root_ != XCB_WINDOW_NONE; }

    void Select(xcb_window_t window, std::uint32_t mask) {
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }

    xcb_window_t Root() const { return root_; }

    std::string Title(xcb_window_t window) {
        const xcb_atom_t name = Atom("_NET_WM_NAME");
        auto reply = Own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
        if (!reply) {
            return {};
        }
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           std::size_t(xcb_get_property_value_length(reply.get())));
    }

    bool Viewable(xcb_window_t window) {
        auto attributes =
            Own(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // Whether every window the window manager has put round this one is at least as large as it: a
    // manager may map its frame before it sizes it (kwin's is 1 x 1 at first), and while it is that
    // small the window cannot be seen whatever its own state says.
    bool Framed(xcb_window_t window) {
        auto own = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        if (!own) {
            return false;
        }
        for (xcb_window_t at = window;;) {
            auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, at), nullptr));
            if (!tree) {
                return false;
            }
            if (tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) {
                return true;
            }
            at = tree->parent;
            auto around = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, at), nullptr));
            if (!around || around->width < own->width || around->height < own->height) {
                return false;
            }
        }
    }

    // The window's contents as the screen holds them; nothing while the window cannot be seen.
    std::optional<TFrame> Grab(xcb_window_t window) { return GrabWindowPicture(connection_, window); }

    xcb_generic_event_t* PollEvent() { return xcb_poll_for_event(connection_); }

private:
    xcb_atom_t Atom(const char* name) {
        auto reply = Own(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

pid_t Start(char** argv) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return child;
}

// Waits for the first mapping of a top-level window with this title; returns it once it is viewable,
// having grabbed its contents at that moment.
std::optional<std::pair<xcb_window_t, TFrame>> FirstFrame(TWatcher& x, const std::string& title) {
    const auto deadline = TClock::now() + std::chrono::seconds(20);
    std::vector<xcb_window_t> candidates;
    while (TClock::now() < deadline) {
        xcb_generic_event_t* event = x.PollEvent();
        if (!event) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        const auto type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == x.Root()) {
                x.Select(created->window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (mapped->event == mapped->window && x.Title(mapped->window) == title) {
                const xcb_window_t window = mapped->window;
                std::free(event);
                // A window manager maps its frame round the window a moment later.
                while (TClock::now() < deadline) {
                    if (x.Viewable(window) && x.Framed(window)) {
                        if (std::optional<TFrame> frame = x.Grab(window)) {
                            return std::make_pair(window, std::move(*frame));
                        }
                    }
                }
                return std::nullopt;
            }
        }
        std::free(event);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const bool fittedOnce = argc > 1 && std::strcmp(argv[1], "--fitted-once") == 0;
    if (fittedOnce) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s [--fitted-once] TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    TWatcher x;
    if (!x.Connected()) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    x.Select(x.Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    const pid_t program = Start(argv + 2);
    auto first = FirstFrame(x, argv[1]);
    int verdict = 2;
    if (!first) {
        std::fprintf(stderr, "the window \"%s\" never became viewable\n", argv[1]);
    } else {
        // Settled: the program has long since drawn itself.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::optional<TFrame> settled = x.Grab(first->first);
        const TFrame& early = first->second;
        if (!settled || (!fittedOnce && (settled->Width != early.Width || settled->Height != early.Height))) {
            std::fprintf(stderr, "the window changed its size after it was first seen\n");
            verdict = 1;
        } else {
            const int width = std::min(early.Width, settled->Width);
            const int height = std::min(early.Height, settled->Height);
            std::size_t differing = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    differing += early.Pixels[std::size_t(y * early.Width + x)] !=
                                 settled->Pixels[std::size_t(y * settled->Width + x)];
                }
            }
            const std::size_t compared = std::size_t(width) * std::size_t(height);
            const double share = compared == 0 ? 1.0 : double(differing) / double(compared);
            std::printf("first frame %dx%d, settled %dx%d: %zu of %zu pixels differ where they overlap (%.2f%%)\n",
                        early.Width, early.Height, settled->Width, settled->Height, differing, compared, share * 100);
            verdict = share <= AllowedDifference ? 0 : 1;
        }
    }
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    return verdict;
}
