// SPDX-License-Identifier: GPL-3.0-or-later

#include "XProbe.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Asks the X server about windows over XCB and sends the window manager requests about them.
// Property queries run through Atoms, which reads raw data from Bytes, which in turn resolves the
// property name with Atom; a missing reply or property comes out as an empty or zero value rather
// than an error. Queries block until the reply arrives, while the request methods only write and
// flush, so a caller that needs the server to have processed them calls Sync afterwards. Whatever
// goes through Root needs a successful connection, so Connected has to be checked first.
template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// Takes ownership of a reply that XCB allocated with malloc, hence free and not delete. A null
// reply gives an empty holder, which callers test before reading.
template <class T> TReply<T> Own(T* reply) {
    return TReply<T>(reply, &std::free);
}

} // namespace

XProbe::XProbe() {
    // xcb_connect returns an object even when it fails, so the error has to be asked for
    // separately and the destructor can disconnect in both cases.
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) {
        return;
    }
    // The first screen of the setup data. The pointer leads into memory owned by the connection,
    // so it is not freed and is valid only until the disconnect.
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
}

XProbe::~XProbe() {
    xcb_disconnect(connection_);
}

bool XProbe::Connected() const {
    return screen_ != nullptr;
}

xcb_window_t XProbe::Root() const {
    return screen_->root;
}

// The 0 lets the server create an atom that does not exist yet, so XCB_ATOM_NONE here means a
// failed request, not an unknown name.
xcb_atom_t XProbe::Atom(const char* name) {
    auto reply =
        Own(xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The position comes from translating the client's own corner (0, 0) to the root, because
// xcb_get_geometry reports x and y relative to the parent, which may be a manager's frame. A
// client at (100, 80) sized 400x300 with margins left 1, top 30, right 2, bottom 4 gives (99, 50)
// sized 403x334.
QRect XProbe::FrameGeometry(xcb_window_t client) {
    auto geometry = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, client), nullptr));
    auto place = Own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, client, Root(), 0, 0), nullptr));
    if (!geometry || !place) {
        return {};
    }
    // The frame as drawn; a manager's frame window may reach further, with borders that cannot be
    // seen but catch the pointer for resizing.
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height).marginsAdded(FrameExtents(client));
}

// The property's order differs from that of QMargins, which takes left, top, right, bottom: {1, 2,
// 30, 4} becomes QMargins(1, 30, 2, 4). Anything but four values counts as no frame.
QMargins XProbe::FrameExtents(xcb_window_t client) {
    const QVector<xcb_atom_t> value = Atoms(client, "_NET_FRAME_EXTENTS");
    if (value.size() != 4) {
        return {};
    }
    // Left, right, top, bottom.
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

// The length of 4096 is counted in 32-bit units, so at most the first 16384 bytes of a value are
// returned. A property that is not set gives an empty array.
QByteArray XProbe::Bytes(xcb_window_t window, const char* property) {
    auto reply = Own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr));
    if (!reply) {
        return {};
    }
    const int length = xcb_get_property_value_length(reply.get());
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
}

QVector<xcb_atom_t> XProbe::Atoms(xcb_window_t window, const char* property) {
    const QByteArray bytes = Bytes(window, property);
    // Division drops an incomplete trailing element: 10 bytes give 2 atoms, and 8 bytes are
    // copied. Windows and atoms are both 32-bit ids, so window lists are read this way too.
    QVector<xcb_atom_t> atoms(bytes.size() / int(sizeof(xcb_atom_t)));
    if (!atoms.isEmpty()) {
        std::memcpy(atoms.data(), bytes.constData(), atoms.size() * sizeof(xcb_atom_t));
    }
    return atoms;
}

xcb_window_t XProbe::TransientFor(xcb_window_t client) {
    const QVector<xcb_atom_t> value = Atoms(client, "WM_TRANSIENT_FOR");
    return value.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : value.front();
}

xcb_window_t XProbe::ActiveWindow() {
    const QVector<xcb_atom_t> value = Atoms(Root(), "_NET_ACTIVE_WINDOW");
    return value.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : value.front();
}

// Besides a window id, the server may report the special focus values None (0) or PointerRoot (1).
xcb_window_t XProbe::InputFocus() {
    auto reply = Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
}

bool XProbe::ManagerSupports(const char* name) {
    return Atoms(Root(), "_NET_SUPPORTED").contains(Atom(name));
}

QVector<xcb_window_t> XProbe::Stacking() {
    return Atoms(Root(), "_NET_CLIENT_LIST_STACKING");
}

int XProbe::WmState(xcb_window_t client) {
    const QVector<xcb_atom_t> value = Atoms(client, "WM_STATE");
    return value.isEmpty() ? 0 : int(value.front());
}

// The values must follow the order of the mask bits, lowest first: x, y, width, height. Negative
// coordinates survive the cast, since the low 16 bits of uint32_t(-5) still read as -5.
void XProbe::MoveResize(xcb_window_t client, QRect geometry) {
    const uint32_t values[] = {uint32_t(geometry.x()), uint32_t(geometry.y()), uint32_t(geometry.width()),
                               uint32_t(geometry.height())};
    xcb_configure_window(connection_, client,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection_);
}

void XProbe::RequestClose(xcb_window_t client) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client;
    message.type = Atom("_NET_CLOSE_WINDOW");
    // For this message the source goes in slot 1, because slot 0 holds the timestamp, left at zero
    // here.
    message.data.data32[1] = 2; // from a pager or task bar
    // Sent to the root with the substructure masks, the event reaches the window manager, which
    // listens there; the client is named only inside the message.
    xcb_send_event(connection_, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

void XProbe::Activate(xcb_window_t client) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client;
    message.type = Atom("_NET_ACTIVE_WINDOW");
    // Here the source comes first and the timestamp follows, the reverse of _NET_CLOSE_WINDOW.
    message.data.data32[0] = 2; // from a pager or task bar
    xcb_send_event(connection_, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

void XProbe::Iconify(xcb_window_t client) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client;
    message.type = Atom("WM_CHANGE_STATE");
    message.data.data32[0] = 3; // IconicState
    xcb_send_event(connection_, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

// The server handles a connection's requests in order, so a reply to this one proves the earlier
// ones are done. It does not prove that the window manager has acted on them.
void XProbe::Sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}
