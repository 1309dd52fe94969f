// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11/X11Window.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vcl::qt::x11 {
namespace {

// How long the window manager may take to answer: to say what frame it will draw, or to let go of a
// window withdrawn. A manager answers within a millisecond or two; one that stays silent costs this
// much, once per window.
constexpr auto FrameAnswerWait = std::chrono::milliseconds(200);

// xcb returns each reply as a malloc'ed block for the caller to free. A failed request gives null,
// so a reply is tested before it is read.
template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> TReply<T> Own(T* reply) {
    return TReply<T>(reply, &std::free);
}

// Null before the application object exists and on any other platform, which the callers take as
// not running on X11. The connection belongs to Qt and must not be closed here.
xcb_connection_t* Connection() {
    if (!qGuiApp) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// An atom's number, asked of the server once per connection: the server keeps an atom for as long
// as it runs, and each question is a round trip, which a first showing would otherwise make many
// times over.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    static xcb_connection_t* known = nullptr;
    static std::map<std::string, xcb_atom_t, std::less<>> atoms;
    // Atom numbers hold for one server only, so a different connection empties the cache.
    if (known != c) {
        known = c;
        atoms.clear();
    }
    if (const auto found = atoms.find(std::string_view(name)); found != atoms.end()) {
        return found->second;
    }
    // The 0 lets the server create an atom it does not know yet, so NONE means that the request
    // failed. A failure is not cached, and the next call asks again.
    auto reply = Own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    if (!reply || reply->atom == XCB_ATOM_NONE) {
        return XCB_ATOM_NONE;
    }
    atoms.emplace(name, reply->atom);
    return reply->atom;
}

// Reads at most 1024 atoms, as the length counts 32-bit units. A property that is not set comes
// back with format 0 and so gives an empty list, just as an error does.
std::vector<xcb_atom_t> Atoms(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    auto reply =
        Own(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM) {
        return {};
    }
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return std::vector<xcb_atom_t>(data, data + reply->value_len);
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window) {
    // A server with one screen has one root, which its greeting names: no need to ask.
    if (const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem == 1) {
        return screens.data->root;
    }
    // With several screens only the server can say which root the window is under. NONE tells the
    // caller that the window could not be looked up.
    auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The list is read from the root window on each call, so a window manager started or replaced
// meanwhile is judged by its own list; only the atoms' numbers are cached.
bool ManagerSupports(xcb_connection_t* c, xcb_window_t root, const char* name) {
    const std::vector<xcb_atom_t> supported = Atoms(c, root, Atom(c, "_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), Atom(c, name)) != supported.end();
}

std::optional<QMargins> FrameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    auto reply =
        Own(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Anything but exactly four 32-bit cardinals counts as no answer, which is also how
    // AwaitFrameExtents sees that the manager has not written yet.
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL || reply->value_len != 4) {
        return std::nullopt;
    }
    // _NET_FRAME_EXTENTS lists left, right, top, bottom.
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, hence the changed order: the property's 5, 6, 30, 7
    // becomes left 5, top 30, right 6, bottom 7.
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

// Each side is rounded by itself: at a ratio of 2 a title bar of 37 pixels gives 18.5, which
// becomes 19.
QMargins Logical(QMargins native, qreal ratio) {
    return QMargins(qRound(native.left() / ratio), qRound(native.top() / ratio), qRound(native.right() / ratio),
                    qRound(native.bottom() / ratio));
}

// The background pictures set but not yet cleared, by window.
std::map<xcb_window_t, xcb_pixmap_t>& FirstPictures() {
    static std::map<xcb_window_t, xcb_pixmap_t> pictures;
    return pictures;
}

// Whether the server keeps 24-bit pixels as QImage::Format_RGB32 keeps them: 32 bits each, rows
// padded to 32 bits, least significant byte first.
bool ServerTakesRgb32(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return false;
    }
    // The server lists one format for each depth, so the first entry of depth 24 decides. A server
    // without that depth gets no picture.
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == 24) {
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
        }
    }
    return false;
}

} // namespace

bool Running() {
    return Connection() != nullptr;
}

bool AskFrameExtents(QWindow& window) {
    xcb_connection_t* c = Connection();
    if (!c) {
        return false;
    }
    // winId creates the native window if there is none yet, so the manager has something to write
    // its answer on.
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t root = RootOf(c, id);
    if (root == XCB_WINDOW_NONE || !ManagerSupports(c, root, "_NET_REQUEST_FRAME_EXTENTS")) {
        return false;
    }
    // An answer left from before would be taken for the new one.
    xcb_delete_property(c, id, Atom(c, "_NET_FRAME_EXTENTS"));
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root with the substructure masks, because the window manager is the client that
    // listens for these there; the window itself is only named in the event.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    // xcb merely queues requests. Without the flush the question could stay in the buffer while
    // the caller goes on with other work, and the time gained by asking early would be lost.
    xcb_flush(c);
    return true;
}

std::optional<QMargins> AwaitFrameExtents(QWindow& window, bool wait) {
    xcb_connection_t* c = Connection();
    if (!c) {
        return std::nullopt;
    }
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    // The answer is a property on the window. Qt reads this connection's events on a thread of its
    // own, so the property is polled rather than waited for as an event.
    const auto deadline = std::chrono::steady_clock::now() + (wait ? FrameAnswerWait : std::chrono::milliseconds(0));
    for (;;) {
        // Read before the clock is looked at, so the property is read at least once. With wait
        // false the deadline has passed by the first check, and that one reading decides.
        if (const std::optional<QMargins> frame = FrameExtents(c, id, extents)) {
            return Logical(*frame, window.devicePixelRatio());
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        // Pauses between round trips to the server; at 250 microseconds each, the 200 ms allow at
        // most 800 of them.
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
}

bool ManagerWritesFrameExtents(QWindow& window) {
    xcb_connection_t* c = Connection();
    if (!c) {
        return false;
    }
    const xcb_window_t root = RootOf(c, xcb_window_t(window.winId()));
    return root != XCB_WINDOW_NONE && ManagerSupports(c, root, "_NET_FRAME_EXTENTS");
}

bool FrameExtentsWritten(QWindow& window, const QByteArray& eventType, const void* message) {
    xcb_connection_t* c = Connection();
    // The handle is tested because winId below would otherwise create a native window merely to
    // compare its number.
    if (!c || eventType != "xcb_generic_event_t" || !message || !window.handle()) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event that another client sent, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // Only a new value counts: AskFrameExtents deletes this same property, and the event for that
    // deletion must not pass for the manager's answer.
    return change->window == xcb_window_t(window.winId()) && change->state == XCB_PROPERTY_NEW_VALUE &&
           change->atom == Atom(c, "_NET_FRAME_EXTENTS");
}

std::vector<WId> ClientStacking() {
    xcb_connection_t* c = Connection();
    if (!c) {
        return {};
    }
    // Takes the root of the first screen, as there is no window here to find another by.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Asks for up to 4096 windows. The type and format checks below turn a property that is not
    // set into an empty list.
    auto reply = Own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, Atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW) {
        return {};
    }
    const auto* data = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return std::vector<WId>(data, data + reply->value_len);
}

void SkipTaskBarAndPager(QWindow& window) {
    xcb_connection_t* c = Connection();
    if (!c) {
        return;
    }
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    // The states already on the window are read first, since the property is replaced as a whole
    // below and they would otherwise be lost. An atom already listed is not added twice.
    std::vector<xcb_atom_t> atoms = Atoms(c, id, state);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = Atom(c, name);
        if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) {
            atoms.push_back(atom);
        }
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, std::uint32_t(atoms.size()),
                        atoms.data());
    xcb_flush(c);
}

std::optional<QRect> ServerGeometry(QWindow& window) {
    xcb_connection_t* c = Connection();
    if (!c || !window.handle()) {
        return std::nullopt;
    }
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t root = RootOf(c, id);
    auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    // The geometry's own x and y are relative to the parent, which may be the manager's frame.
    // Translating the window's corner 0, 0 to the root gives its place on the screen: at 4, 28 in
    // a frame at 100, 100 it is 104, 128.
    auto place = Own(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr));
    if (!geometry || !place) {
        return std::nullopt;
    }
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

void ReturnTo(QWindow& window, QRect serverGeometry) {
    xcb_connection_t* c = Connection();
    if (!c) {
        return;
    }
    const auto id = xcb_window_t(window.winId());
    // The manager has let go once the window's WM_STATE is gone or says withdrawn.
    const xcb_atom_t state = Atom(c, "WM_STATE");
    const auto deadline = std::chrono::steady_clock::now() + FrameAnswerWait;
    for (;;) {
        auto reply = Own(xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, state, 0, 1), nullptr));
        // The first value of WM_STATE is the state, 0 being withdrawn. A failed reply also ends
        // the wait, as there is nothing more to learn from asking again.
        const bool withdrawn = !reply || reply->value_len == 0 ||
                               *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) == 0;
        // At the deadline the window is moved all the same; a silent manager costs the wait but
        // not the move.
        if (withdrawn || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    // The values must stand in the order of the mask's bits: x, y, width, height. The server
    // refuses a width or height of 0, hence the minimum of 1.
    const std::int32_t values[] = {serverGeometry.x(), serverGeometry.y(), std::max(1, serverGeometry.width()),
                                   std::max(1, serverGeometry.height())};
    xcb_configure_window(
        c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(c);
}

void SetFirstPicture(QWindow& window, const QImage& picture) {
    xcb_connection_t* c = Connection();
    if (!c || picture.isNull() || !ServerTakesRgb32(c)) {
        return;
    }
    const auto id = xcb_window_t(window.winId());
    auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    // A background pixmap must have the window's own depth. A window of another depth, such as a
    // 32-bit one with alpha, is left without a picture.
    if (!geometry || geometry->depth != 24) {
        return;
    }
    // Frees the pixmap of an earlier picture while FirstPictures still knows it; the entry is
    // overwritten at the end.
    ClearFirstPicture(window);
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 24, pixmap, id, std::uint16_t(pixels.width()), std::uint16_t(pixels.height()));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // As many rows to a request as the server takes, leaving room for the request's own header.
    const auto maximumBytes = std::size_t(xcb_get_maximum_request_length(c)) * 4 - 64;
    const auto rowBytes = std::size_t(pixels.bytesPerLine());
    // With a limit of 65535 units of 4 bytes, 262076 bytes remain for pixels; a picture 1000
    // pixels wide takes 4000 bytes a row, so 65 rows go at a time. At least one row is taken, so
    // that the loop moves on.
    const int rowsPerRequest = int(std::max<std::size_t>(1, maximumBytes / rowBytes));
    for (int top = 0; top < pixels.height(); top += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, pixels.height() - top);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, std::uint16_t(pixels.width()), std::uint16_t(rows), 0,
                      std::int16_t(top), 0, 24, std::uint32_t(rowBytes * std::size_t(rows)), pixels.constScanLine(top));
    }
    // The graphics context served only the upload. The pixmap stays until ClearFirstPicture frees
    // it.
    xcb_free_gc(c, gc);
    const std::uint32_t background = pixmap;
    xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXMAP, &background);
    xcb_flush(c);
    FirstPictures()[id] = pixmap;
}

void ClearFirstPicture(QWindow& window) {
    xcb_connection_t* c = Connection();
    if (!c || !window.handle()) {
        return;
    }
    const auto id = xcb_window_t(window.winId());
    const auto found = FirstPictures().find(id);
    // No picture was set or it is already cleared, so calling this again costs no request.
    if (found == FirstPictures().end()) {
        return;
    }
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    // From here on the server leaves newly exposed parts unpainted, so the old picture cannot show
    // again, for instance when the window grows.
    xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXMAP, &none);
    xcb_free_pixmap(c, found->second);
    xcb_flush(c);
    FirstPictures().erase(found);
}

// Climbs from the window through its parents up to the root's child, comparing each one's size
// with the window's. Where the server gives no answer the result is true, so a caller waiting for
// the frame is not held up by a failed request.
bool Framed(QWindow& window) {
    xcb_connection_t* c = Connection();
    if (!c || !window.handle()) {
        return true;
    }
    const auto id = xcb_window_t(window.winId());
    auto own = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!own) {
        return true;
    }
    for (xcb_window_t at = id;;) {
        auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, at), nullptr));
        // The top has been reached without meeting a smaller window. A window directly under the
        // root, with no frame at all, ends here on the first pass.
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            return true;
        }
        at = tree->parent;
        auto around = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, at), nullptr));
        // Too small in either direction is enough: a 1 × 1 frame round a 400 × 300 window gives
        // false.
        if (around && (around->width < own->width || around->height < own->height)) {
            return false;
        }
    }
}

namespace {

// Lets go of the pages that lie wholly within read-only data mapped from a file: they are read from
// the file again when next touched.
void ReleaseFilePages(std::span<const std::byte> data) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data.data());
    // The start is rounded up and the end down, so that only whole pages go. With pages of 4096,
    // data from 5000 to 15000 gives 8192 to 12288, a single page.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + data.size()) / page * page;
    // Data that covers no whole page leaves nothing to release, and first may then even lie beyond
    // last.
    if (first < last) {
        // Changes made to a private mapping would be lost here, so the data must be truly
        // read-only and mapped from a file.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
}

} // namespace

void SetIcon(QWindow& window, std::span<const std::byte> values, bool mappedFromFile) {
    xcb_connection_t* c = Connection();
    if (!c || values.size() < 4) {
        return;
    }
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t icon = Atom(c, "_NET_WM_ICON");
    constexpr std::size_t PartBytes = 64 * 1024;
    // Cut to whole 32-bit values: 10 bytes count as 8. PartBytes is a multiple of 4 as well, so no
    // value is split between two parts.
    const std::size_t length = values.size() / 4 * 4;
    // The first part replaces the old icon and the others are appended, so their order matters:
    // 150000 bytes go as 65536, 65536 and 18928.
    for (std::size_t at = 0; at < length; at += PartBytes) {
        const std::span<const std::byte> part = values.subspan(at, std::min(PartBytes, length - at));
        xcb_change_property(c, at == 0 ? XCB_PROP_MODE_REPLACE : XCB_PROP_MODE_APPEND, id, icon, XCB_ATOM_CARDINAL, 32,
                            std::uint32_t(part.size() / 4), part.data());
        // Written to the connection before its pages go.
        xcb_flush(c);
        if (mappedFromFile) {
            ReleaseFilePages(part);
        }
    }
    // Touching one page may bring in its neighbours as well (the kernel maps ahead, a large folio at a
    // time), parts already sent among them.
    if (mappedFromFile) {
        ReleaseFilePages(values);
    }
}

std::optional<QRect> ServerExposure(QWindow& window, const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t" || !message) {
        return std::nullopt;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_EXPOSE) {
        return std::nullopt;
    }
    const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
    if (expose->count > 0) {
        return QRect(QPoint(0, 0), window.size());
    }
    const qreal ratio = window.devicePixelRatio();
    const QRectF native(expose->x, expose->y, expose->width, expose->height);
    // Rounded outwards so that no exposed pixel is left out: at a ratio of 2, x 5 and width 7 span
    // 2.5 to 6, which becomes 2 to 6.
    return QRectF(native.topLeft() / ratio, native.size() / ratio).toAlignedRect();
}

} // namespace vcl::qt::x11
