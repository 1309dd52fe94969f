#include "XProbe.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> TReply<T> Own(T* reply) {
    return TReply<T>(reply, &std::free);
}

} // namespace

XProbe::XProbe() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) {
        return;
    }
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

xcb_atom_t XProbe::Atom(const char* name) {
    auto reply =
        Own(xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QRect XProbe::FrameGeometry(xcb_window_t client) {
    xcb_window_t top = client;
    for (;;) {
        auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, top), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            break;
        }
        top = tree->parent;
    }
    auto geometry = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, top), nullptr));
    if (!geometry) {
        return {};
    }
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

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
    QVector<xcb_atom_t> atoms(bytes.size() / int(sizeof(xcb_atom_t)));
    std::memcpy(atoms.data(), bytes.constData(), atoms.size() * sizeof(xcb_atom_t));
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

xcb_window_t XProbe::InputFocus() {
    auto reply = Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
}

QVector<xcb_window_t> XProbe::Stacking() {
    return Atoms(Root(), "_NET_CLIENT_LIST_STACKING");
}

int XProbe::WmState(xcb_window_t client) {
    const QVector<xcb_atom_t> value = Atoms(client, "WM_STATE");
    return value.isEmpty() ? 0 : int(value.front());
}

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
    message.data.data32[1] = 2; // from a pager or task bar
    xcb_send_event(connection_, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

void XProbe::Sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}
