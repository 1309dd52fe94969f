// SPDX-License-Identifier: GPL-3.0-or-later

#include "Display.h"

#include <xcb/xtest.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace startup {
namespace {

template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
// Replies from xcb are allocated with malloc and belong to the caller, so they are freed with
// free. A failed request gives null, which the pointer holds without calling free, so callers test
// it before reading.
template <class T> TReply<T> Own(T* reply) {
    return TReply<T>(reply, &std::free);
}

} // namespace

TDisplay::TDisplay() : connection_(xcb_connect(nullptr, nullptr)) {
    // A failed xcb_connect still returns a connection object that has to be released. The
    // destructor does not run when the constructor throws, so both failure paths disconnect by
    // hand.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot open the display");
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present) {
        xcb_disconnect(connection_);
        throw std::runtime_error("the display has no DAMAGE or no XTEST extension");
    }
    // The server assigns extension event codes when it runs, so Pump recognises a damage report by
    // its offset from this base.
    damageEvent_ = damage->first_event;
    nameAtom_ = Atom("_NET_WM_NAME");
    // A client must agree on the version before it uses the extension.
    Own(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    // On the root, this mask reports the creation and destruction of its direct children, the
    // events Pump uses to start and end a watch. Windows that existed before this are not
    // announced.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

TDisplay::~TDisplay() {
    xcb_disconnect(connection_);
}

xcb_atom_t TDisplay::Atom(const char* name) {
    auto reply = Own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void TDisplay::Watch(xcb_window_t window) {
    if (watched_.count(window)) {
        return;
    }
    // Input-only windows cannot be watched; the server's error for them is read and dropped.
    const xcb_damage_damage_t damage = xcb_generate_id(connection_);
    // At this level the server reports once when the damage goes from empty to non-empty, then
    // stays silent until the damage is subtracted, which Pump does for each report it handles.
    xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(connection_);
    // The two maps mirror each other and must change together: a destroyed window is looked up by
    // window, a damage report by damage object.
    watched_[window] = damage;
    byDamage_[damage] = window;
}

// Everything already queued is dropped, creations included, so call this before starting the
// program to be watched: a window whose creation is discarded here never gets a watch.
void TDisplay::Forget() {
    for (const auto& [window, damage] : watched_) {
        xcb_damage_destroy(connection_, damage);
    }
    xcb_flush(connection_);
    watched_.clear();
    byDamage_.clear();
    titles_.clear();
    // The errors for damage objects of windows already gone.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        std::free(event);
    }
}

void TDisplay::Pump(Clock::time_point deadline, const std::function<bool(const TDamage&)>& onDamage) {
    const int fd = xcb_get_file_descriptor(connection_);
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (!event) {
            if (xcb_connection_has_error(connection_)) {
                throw std::runtime_error("lost the display");
            }
            // The cast cuts off fractions, so one millisecond is added to the wait below: with 2.7
            // ms left the count is 2 and poll waits up to 3. Without it, the last fraction would
            // be spent spinning on a zero timeout.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() < 0) {
                return;
            }
            pollfd readable{fd, POLLIN, 0};
            poll(&readable, 1, int(left.count()) + 1);
            continue;
        }
        // Taken before any handling, so the time spent in onDamage, such as reading a picture
        // back, does not count towards the report's time.
        const Clock::time_point seen = Clock::now();
        // The top bit only marks events sent by another client. Errors have type 0, match none of
        // the branches and are just freed.
        const auto type = std::uint8_t(event->response_type & 0x7f);
        bool done = false;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (created->parent == root_) {
                Watch(created->window);
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (const auto found = watched_.find(destroyed->window); found != watched_.end()) {
                // This entry goes first because its key is read through the iterator that the next
                // line invalidates.
                byDamage_.erase(found->second);
                watched_.erase(found);
                titles_.erase(destroyed->window);
            }
        } else if (type == std::uint8_t(damageEvent_ + XCB_DAMAGE_NOTIFY)) {
            const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            // A report may still arrive for a damage object that Forget has dropped; it is
            // ignored.
            if (const auto found = byDamage_.find(notify->damage); found != byDamage_.end()) {
                xcb_damage_subtract(connection_, notify->damage, XCB_NONE, XCB_NONE);
                xcb_flush(connection_);
                done = onDamage(TDamage{found->second, seen});
            }
        }
        std::free(event);
        // The check above runs only when the queue is empty, so this one keeps a steady stream of
        // events from overrunning the deadline.
        if (done || seen > deadline) {
            return;
        }
    }
}

std::string TDisplay::Title(xcb_window_t window) {
    if (const auto found = titles_.find(window); found != titles_.end()) {
        return found->second;
    }
    // The length limit counts four-byte units, so up to 4096 bytes of title are read.
    auto reply = Own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, nameAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    if (!reply) {
        return {};
    }
    std::string title(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      std::size_t(xcb_get_property_value_length(reply.get())));
    // An empty title is not cached, since the window may get its name later. A cached one stays
    // until the window is destroyed or Forget runs.
    if (!title.empty()) {
        titles_[window] = title;
    }
    return title;
}

std::optional<TPicture> TDisplay::Grab(xcb_window_t window) {
    return GrabWindowPicture(connection_, window);
}

std::optional<std::pair<int, int>> TDisplay::ToRoot(xcb_window_t window, int x, int y) {
    auto reply = Own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, std::int16_t(x), std::int16_t(y)), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return std::make_pair(int(reply->dst_x), int(reply->dst_y));
}

std::pair<int, int> TDisplay::ScreenSize() const {
    // These figures came with the connection setup, so no request is sent.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    return {screen->width_in_pixels, screen->height_in_pixels};
}

void TDisplay::MovePointer(int x, int y) {
    // A detail of 0 makes the coordinates absolute on the root.
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, std::int16_t(x), std::int16_t(y),
                        0);
    xcb_flush(connection_);
}

void TDisplay::Click() {
    // Button events carry no position, so the click lands wherever MovePointer last left the
    // pointer.
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

} // namespace startup
