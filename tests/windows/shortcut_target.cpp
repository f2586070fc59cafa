// Reads a Windows shortcut (.lnk) file byte by byte, as laid out in the Shell
// Link format, without asking Windows: prints "target=" the local path it
// points at and, when it has them, "arguments=", "workdir=" and "icon=".
// Exit code 1 when the file is no shortcut to a local path.
// Usage: shortcut_target <file.lnk>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> bytes;

std::uint32_t At(std::size_t offset, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | (offset + static_cast<std::size_t>(i) < bytes.size() ? bytes[offset + static_cast<std::size_t>(i)] : 0u);
    return value;
}

// A string of the StringData section: a count of characters, then the
// characters, two bytes each in a Unicode shortcut. Only ASCII is printed as
// is; the rest as '?', which no path under test contains.
std::string CountedString(std::size_t& offset, bool unicode) {
    const std::uint32_t count = At(offset, 2);
    offset += 2;
    std::string text;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t c = unicode ? At(offset + 2 * i, 2) : At(offset + i, 1);
        text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    offset += count * (unicode ? 2 : 1);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: shortcut_target <file.lnk>\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    constexpr std::uint32_t HeaderSize = 0x4C;
    if (bytes.size() < HeaderSize || At(0, 4) != HeaderSize) {
        std::fputs("shortcut_target: not a shortcut file\n", stderr);
        return 1;
    }
    const std::uint32_t flags = At(0x14, 4);
    enum : std::uint32_t {
        HasIdList = 1u << 0, HasLinkInfo = 1u << 1, HasName = 1u << 2, HasRelativePath = 1u << 3,
        HasWorkingDir = 1u << 4, HasArguments = 1u << 5, HasIconLocation = 1u << 6, IsUnicode = 1u << 7,
    };
    std::size_t offset = HeaderSize;
    if (flags & HasIdList)
        offset += 2 + At(offset, 2);
    std::string target;
    if (flags & HasLinkInfo) {
        const std::size_t info = offset;
        const std::uint32_t infoFlags = At(info + 8, 4);
        if (infoFlags & 1u) {  // VolumeIDAndLocalBasePath
            for (std::size_t at = info + At(info + 16, 4); at < bytes.size() && bytes[at] != 0; ++at)
                target.push_back(static_cast<char>(bytes[at]));
        }
        offset += At(info, 4);
    }
    if (target.empty()) {
        std::fputs("shortcut_target: the shortcut names no local path\n", stderr);
        return 1;
    }
    std::printf("target=%s\n", target.c_str());
    const bool unicode = flags & IsUnicode;
    const std::pair<std::uint32_t, const char*> strings[] = {
        {HasName, "name"}, {HasRelativePath, "relative"}, {HasWorkingDir, "workdir"},
        {HasArguments, "arguments"}, {HasIconLocation, "icon"},
    };
    for (const auto& [flag, name] : strings) {
        if (flags & flag) {
            const std::string text = CountedString(offset, unicode);
            std::printf("%s=%s\n", name, text.c_str());
        }
    }
    return 0;
}
