#pragma once
// Reader of compiled Windows resource files (.res) and of the resources
// linked into executables, enough to check what the
// resource script puts into the executable: the entries with their type,
// name and language, the version record and icon group directories.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kilnwise::res {

// A type or name of a resource: an ordinal number or a text.
struct Id {
    std::optional<std::uint16_t> ordinal;
    std::u16string text;
    bool operator==(const Id&) const = default;
};

inline constexpr std::uint16_t TypeIcon = 3;
inline constexpr std::uint16_t TypeGroupIcon = 14;
inline constexpr std::uint16_t TypeVersion = 16;

struct Entry {
    Id type;
    Id name;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

// Every entry of a .res file except the empty one a .res file starts with.
// Throws std::runtime_error on a truncated or malformed file.
std::vector<Entry> ReadEntries(std::span<const std::uint8_t> file);

// The same entries from the resource section of a linked PE executable
// (.exe or .dll); none when it has no resources.
std::vector<Entry> ReadExecutableEntries(std::span<const std::uint8_t> file);

struct FixedFileInfo {
    std::uint32_t signature, structVersion;
    std::uint32_t fileVersionMS, fileVersionLS, productVersionMS, productVersionLS;
    std::uint32_t flagsMask, flags, os, type, subtype, dateMS, dateLS;
};

struct StringTable {
    std::u16string key; // language and code page, e.g. u"080904E4"
    std::vector<std::pair<std::u16string, std::u16string>> values; // in stored order
};

struct VersionRecord {
    FixedFileInfo fixed{};
    std::vector<StringTable> stringTables;
    std::vector<std::uint16_t> translation; // language, code page, ...
};

// Decodes the data of a version resource. Throws std::runtime_error.
VersionRecord ReadVersionRecord(std::span<const std::uint8_t> data);

struct GroupIconImage {
    unsigned width, height, colourCount, planes, bitCount;
    std::uint32_t bytes;
    std::uint16_t iconId;
};

// Decodes the data of an icon group resource. Throws std::runtime_error.
std::vector<GroupIconImage> ReadGroupIcon(std::span<const std::uint8_t> data);

} // namespace kilnwise::res
