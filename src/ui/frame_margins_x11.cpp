// X11: the frame extents the window manager publishes on the window.

#include "ui/frame_margins.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// xcb allocates its replies with malloc and leaves them to the caller to free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
    // Filled by the first call and kept, so the server is asked for the atom once.
    static const xcb_atom_t atom = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        // The 1 means only if it exists: the server creates no atom for an unknown name and
        // answers XCB_ATOM_NONE. The length leaves out the terminating zero.
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
        return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }();
    return atom;
}

} // namespace

QMargins FrameMarginsInDevicePixels(const QWindow& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    const xcb_atom_t extents =
        connection != nullptr ? FrameExtentsAtom(connection) : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    if (extents == XCB_ATOM_NONE) {
        return ScaledFrameMargins(window);
    }
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // The data is read below as four quint32, so only four 32-bit cardinals, 16 bytes, may pass.
    if (reply == nullptr || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16) {
        // Not published (yet, or by this window manager): Qt's own reckoning.
        return ScaledFrameMargins(window);
    }
    // Left, right, top, bottom.
    const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so the middle two change places: extents 1, 2, 30,
    // 4 become left 1, top 30, right 2, bottom 4. They are device pixels already and are not
    // scaled.
    return {static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
            static_cast<int>(value[3])};
}
