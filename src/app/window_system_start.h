#pragma once
// Creating the application object connects to the window system. When no
// usable display is there, Qt gives up with a fatal message and would abort
// the process, and there is no window to show an error box in. Start-up
// turns that into one line on standard error, headed by the program's name,
// and exit code 1:
//
//   kilnwise: cannot open the display ':99'
//   kilnwise: cannot open a display: DISPLAY is not set
//   kilnwise: cannot start the window system 'nosuch'   (QT_QPA_PLATFORM=nosuch)

#include "app/application_identity.h"

#include <memory>
#include <string>
#include <string_view>

namespace kilnwise::app {

class KilnwiseApplication;

// Creates the application object. Qt's messages meanwhile are held back and
// passed on in order once the object exists, so a failed start prints the
// one line above and nothing else.
std::unique_ptr<KilnwiseApplication> StartApplication(int& argc, char** argv,
                                                      const ApplicationIdentity& identity = KilnwiseIdentity());

// The line for a window system that could not be started: `program` heads
// it, `platform` is what Qt was asked for (QT_QPA_PLATFORM, or the build's
// default when empty), the other two are the display variables as set, or
// null.
std::string WindowSystemFailureLine(std::string_view program, std::string_view platform, const char* display,
                                    const char* waylandDisplay);

} // namespace kilnwise::app
