/*
 * Passes on a single argument unchanged and turns several into an exception whose message lists
 * them.
 */
#include "app/command_line_arguments.h"

#include <stdexcept>

namespace kilnwise::app {

std::optional<QString> LogFileToOpen(const QStringList& arguments) {
    if (arguments.isEmpty())
        return std::nullopt;
    if (arguments.size() > 1) {
        // Quoted, as a name may hold spaces or commas.
        QStringList quoted;
        for (const QString& argument : arguments)
            quoted.append(QLatin1Char('\'') + argument + QLatin1Char('\''));
        // For a.log and b.log the message ends "given 2: 'a.log', 'b.log'." The names are filled
        // in last, so a "%1" inside one stays as typed.
        throw std::runtime_error(QStringLiteral("Kilnwise Workbench opens one log at a time; it was given %1: %2.")
                                     .arg(arguments.size())
                                     .arg(quoted.join(QStringLiteral(", ")))
                                     .toStdString());
    }
    return arguments.front();
}

} // namespace kilnwise::app
