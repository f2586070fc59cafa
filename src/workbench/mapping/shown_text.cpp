#include "workbench/mapping/shown_text.h"

#include "atmosphere/log/display_text.h"

namespace kilnwise::workbench {

namespace {

bool Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first bytes of text, not ending inside a UTF-8 sequence.
std::string_view Head(std::string_view text, std::size_t bytes) {
    std::size_t end = std::min(bytes, text.size());
    for (int back = 0; back < 4 && end > 0 && end < text.size() && Continuation(text[end]); ++back) --end;
    return text.substr(0, end);
}

// The last bytes of text, not starting inside a UTF-8 sequence.
std::string_view Tail(std::string_view text, std::size_t bytes) {
    std::size_t start = text.size() - std::min(bytes, text.size());
    for (int ahead = 0; ahead < 4 && start < text.size() && Continuation(text[start]); ++ahead) ++start;
    return text.substr(start);
}

QString ShownLine(std::string_view line) {
    if (line.size() <= ShownLineBytes) return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    const std::string_view head = Head(line, ShownLineBytes / 2);
    const std::string_view tail = Tail(line, ShownLineBytes / 2);
    return QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size())) + QChar(0x2026) +
           QString::fromUtf8(tail.data(), static_cast<qsizetype>(tail.size()));
}

} // namespace

QString ShownName(std::string_view bytes) {
    return QString::fromStdString(atmosphere::DisplayUtf8(bytes, ShownNameBytes));
}

QString ShownMessage(std::string_view message) {
    QString shown;
    while (true) {
        const std::size_t end = message.find('\n');
        shown += ShownLine(message.substr(0, end));
        if (end == std::string_view::npos) break;
        shown += QLatin1Char('\n');
        message.remove_prefix(end + 1);
    }
    return shown;
}

} // namespace kilnwise::workbench
