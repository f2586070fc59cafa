# Shell helpers to run the program on a private X server, sourced by ./run,
# the end-to-end test and the start-up benchmark.
#
#   xs_start_xvfb <work dir>   start Xvfb on a free display, export DISPLAY
#   xs_start_wm <work dir>     start openbox there (it turns Alt+F4 into a
#                              close request, as a desktop does)
#   xs_find_window <s> <xdotool search arguments...>
#                              print the id of the first window the search
#                              finds, searching again until one is found or
#                              <s> seconds have passed; fails on time-out
#   xs_wait_window <pid> <s>   print the id of the visible window named
#                              exactly "Kilnwise" owned by <pid>, waiting up
#                              to <s> seconds; fails on time-out
#   xs_visible_windows         describe every visible window, one a line,
#                              for a failure message
#   xs_activate <window> <s>   make the window the active one (or give it the
#                              keyboard focus) and wait until it is, up to <s>
#                              seconds; fails on time-out, saying which
#                              window is active instead
#   xs_is_viewable <window>    whether the window exists and is shown (asked
#                              of that window alone, which no other window's
#                              going away can disturb)
#   xs_window_state <window>   its state as the window manager has it:
#                              Normal, Iconic, or nothing when unmapped
#   xs_screenshot <xshot> <window> <file> <s>
#                              save a screenshot of the window once it shows
#                              more than a plain background, within <s> seconds
#   xs_stop                    end every process these helpers started
#   xs_begin_test <work dir>   for a test script: a fresh work folder with
#                              Xvfb and openbox running, and at exit xs_stop
#                              and the end of the program whose process id
#                              the script has put in PROGRAM_PID
#   xs_wait_program_exit <s>   wait up to <s> seconds for that program to end,
#                              put its exit code in XS_EXIT_CODE and clear
#                              PROGRAM_PID; fails on time-out
#
# Every wait is bounded and retries until its deadline: one xdotool search
# proves nothing, as xdotool exits at once on an X error when a window goes
# away while it searches (Wine makes and destroys helper windows as it
# starts), and its --sync options wait without any bound. xs_stop is meant
# for an EXIT trap so that no server or window manager outlives its script.

XS_PIDS=()
PROGRAM_PID=

xs_wait_for() { # <seconds> <command...>: retry the command every 0.05 s
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}

xs_start_xvfb() {
    local dir=$1
    command -v Xvfb >/dev/null || { echo "error: Xvfb is not installed (package xvfb)" >&2; return 1; }
    # -displayfd lets the server pick a free display itself and report it,
    # so two sessions started at the same moment cannot collide.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    XS_PIDS+=($!)
    if ! xs_wait_for 20 test -s "$dir/display"; then
        echo "error: Xvfb did not start (see $dir/xvfb.log)" >&2
        return 1
    fi
    DISPLAY=":$(head -n1 "$dir/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    # Qt wants a private runtime folder and warns without one.
    mkdir -p -m 700 "$dir/runtime"
    export XDG_RUNTIME_DIR="$dir/runtime"
}

xs_start_wm() {
    local dir=$1
    command -v openbox >/dev/null || { echo "error: openbox is not installed" >&2; return 1; }
    # An empty configuration folder: the stock key bindings, whatever the
    # user has configured.
    mkdir -p "$dir/wm-config"
    XDG_CONFIG_HOME="$dir/wm-config" openbox --sm-disable --startup "touch $dir/wm-ready" >"$dir/wm.log" 2>&1 &
    XS_PIDS+=($!)
    xs_wait_for 20 test -e "$dir/wm-ready" || { echo "error: openbox did not start (see $dir/wm.log)" >&2; return 1; }
}

xs_find_window() {
    local deadline=$((SECONDS + $1)) found
    shift
    while :; do
        found=$(xdotool search "$@" 2>/dev/null | head -n1) || true
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

xs_wait_window() {
    xs_find_window "$2" --all --onlyvisible --pid "$1" --name '^Kilnwise$'
}

xs_visible_windows() {
    local id name unnamed=0 named=false
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        if [ -z "$name" ]; then
            unnamed=$((unnamed + 1))
            continue
        fi
        named=true
        printf '  window %s "%s" (process %s)\n' "$id" "$name" "$(xdotool getwindowpid "$id" 2>/dev/null || echo unknown)"
    done
    [ "$named" = true ] || echo "  no visible window with a name"
    echo "  and $unnamed visible windows without a name (frames, menus, helpers)"
}

xs_is_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] || [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

xs_activate() {
    local window=$1 deadline=$((SECONDS + $2))
    # Asked again on every round, as a request made while the window is
    # still being mapped can be lost; the keyboard focus given directly
    # serves where the window manager does not activate the window.
    while :; do
        xdotool windowactivate "$window" >/dev/null 2>&1 || xdotool windowfocus "$window" >/dev/null 2>&1 || true
        xs_wait_for 1 xs_is_active "$window" && return 0
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "window $window is not active within $2 s; the active window is" \
                "'$(xdotool getactivewindow 2>/dev/null || echo none)'; the visible windows:" >&2
            xs_visible_windows >&2
            return 1
        fi
    done
}

xs_is_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

xs_window_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'
}

xs_screenshot() {
    local xshot=$1 window=$2 file=$3 seconds=$4
    # A window can be mapped a moment before its first paint reaches the
    # screen; four colours or more means something has been drawn.
    xs_drawn() { "$xshot" grab "$window" "$file" && [ "$("$xshot" inspect "$file" | cut -d' ' -f3)" -ge 4 ]; }
    xs_wait_for "$seconds" xs_drawn
}

xs_stop() {
    local pid
    for pid in "${XS_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${XS_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    XS_PIDS=()
}

xs_stop_test() {
    [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
    xs_stop
}

xs_begin_test() {
    local dir=$1
    trap xs_stop_test EXIT
    rm -rf "$dir"
    mkdir -p "$dir"
    xs_start_xvfb "$dir"
    xs_start_wm "$dir"
}

xs_wait_program_exit() {
    xs_wait_for "$1" eval '! kill -0 "$PROGRAM_PID" 2>/dev/null' || return 1
    XS_EXIT_CODE=0
    wait "$PROGRAM_PID" || XS_EXIT_CODE=$?
    PROGRAM_PID=
}
