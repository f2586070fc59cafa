#pragma once
// Who a program of this project is to the desktop: the two window programs
// share their start-up, error box and show command, and differ only here.

namespace kilnwise::app {

struct ApplicationIdentity {
    // The executable's name without extension: argv[0] when the system gives
    // none, and the prefix of the start-up failure line on standard error.
    const char* programName;
    // The application's name and display name: QSettings' file or key, the
    // error box's caption, and the ending Qt expects of window captions.
    const char* title;
    // QSettings' organisation; empty for a program that keeps no settings.
    const char* organisation;
    // The reverse-DNS name of the desktop entry, the metainfo and the
    // themed icon.
    const char* desktopId;
    // The compiled-in icon images are <iconResource>-16.png and -32.png.
    const char* iconResource;
};

// The Kilnwise window, whose icon comes with the application shell.
const ApplicationIdentity& KilnwiseIdentity();

} // namespace kilnwise::app
