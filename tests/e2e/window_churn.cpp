// Makes and destroys small windows without pause for a while, as Wine does
// with its helper windows while a program starts, shows one window with the
// name given half-way, and then rests until it is ended. A search for
// windows that stops at the first X error ("BadWindow": a window went away
// while it was being looked at) gives up during the churn; a search that
// retries until its deadline finds the window.
// Usage: window_churn <name> <churn time in ms>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

// A helper is override-redirect, as Wine's are: the window manager leaves
// it alone, and never falls behind them.
xcb_window_t MakeWindow(xcb_connection_t* connection, const xcb_screen_t* screen, const char* name, bool helper) {
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t overrideRedirect = helper ? 1 : 0;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 20, 20, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(std::strlen(name)), name);
    xcb_map_window(connection, window);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto start = std::chrono::steady_clock::now();
    const auto churn = std::chrono::milliseconds(std::atoi(argv[2]));
    bool shown = false;
    // A few hundred helpers at any time, the oldest twenty replaced on each
    // round: a search that walks the windows one by one meets one that has
    // just gone away.
    std::deque<xcb_window_t> helpers;
    while (!xcb_connection_has_error(connection) && std::chrono::steady_clock::now() < start + churn) {
        for (int i = 0; i < 20; ++i) helpers.push_back(MakeWindow(connection, screen, "helper", true));
        while (helpers.size() > 300) {
            xcb_destroy_window(connection, helpers.front());
            helpers.pop_front();
        }
        if (!shown && std::chrono::steady_clock::now() >= start + churn / 2) {
            MakeWindow(connection, screen, argv[1], false);
            shown = true;
        }
        // Waits for the server, so that the requests never pile up.
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    for (const xcb_window_t window : helpers) xcb_destroy_window(connection, window);
    xcb_flush(connection);
    // Rests, with its window up, until it is ended.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) free(event);
    return 1;
}
