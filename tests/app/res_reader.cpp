/*
 * Turns a .res file or a linked Windows executable into one flat list of resource entries, and
 * decodes the data of version records and icon groups. ReadEntries walks entries laid end to end,
 * while ReadExecutableEntries finds the resource tree through the PE headers and follows its three
 * levels; both give Entry values whose data can go on to ReadVersionRecord or ReadGroupIcon. They
 * all read through Reader, a cursor over the caller's bytes that throws when a read or seek would
 * pass the end. Nested steps share its one position, so code must seek again after a jump.
 */
#include "res_reader.h"

#include <algorithm>
#include <stdexcept>

namespace kilnwise::res {

namespace {

constexpr std::size_t AlignUp4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Little-endian reads with bounds checks; every malformed file ends in one
// exception instead of reading past the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return position_; }
    std::size_t Size() const { return bytes_.size(); }
    // The end itself is a valid position. Keeping position_ no greater than the size is what lets
    // Need subtract without wrapping.
    void Seek(std::size_t position) {
        if (position > bytes_.size())
            throw std::runtime_error("resource data truncated");
        position_ = position;
    }
    // Padding counts from origin, not from the start of the bytes: with origin 32 and position 46,
    // the 14 bytes used round up to 16 and the reader moves to 48.
    void AlignTo4(std::size_t origin) { Seek(origin + AlignUp4(position_ - origin)); }

    std::uint16_t U16() {
        Need(2);
        auto v = static_cast<std::uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
        position_ += 2;
        return v;
    }
    // The low half is read in its own statement because the operands of | may be evaluated in
    // either order.
    std::uint32_t U32() {
        std::uint32_t low = U16();
        return low | static_cast<std::uint32_t>(U16()) << 16;
    }
    std::uint8_t U8() {
        Need(1);
        return bytes_[position_++];
    }
    std::u16string Text() {
        std::u16string text;
        for (char16_t c = static_cast<char16_t>(U16()); c != 0; c = static_cast<char16_t>(U16()))
            text.push_back(c);
        return text;
    }
    // A first unit of 0xFFFF announces an ordinal in the next one. Any other unit is already part
    // of a name, so it is looked at without moving on.
    Id ReadId() {
        Need(2);
        if (bytes_[position_] == 0xFF && bytes_[position_ + 1] == 0xFF) {
            position_ += 2;
            return Id{U16(), {}};
        }
        return Id{std::nullopt, Text()};
    }
    std::vector<std::uint8_t> Bytes(std::size_t count) {
        Need(count);
        std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
        position_ += count;
        return out;
    }

private:
    void Need(std::size_t count) const {
        if (count > bytes_.size() - position_)
            throw std::runtime_error("resource data truncated");
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// One node of a version record: length, value length, type, key, value,
// children, each part aligned to 4 bytes from the start of the record.
struct Node {
    std::u16string key;
    std::uint16_t valueLength = 0; // bytes for binary values, characters for texts
    std::uint16_t type = 0;        // 0 binary, 1 text
    std::size_t valueStart = 0;
    std::size_t childrenStart = 0;
    std::size_t end = 0;
};

// Reads a node's header and key and leaves the reader at its value. Alignment counts from offset
// 0, so the reader must have been made over the record alone.
Node ReadNode(Reader& in) {
    Node node;
    const std::size_t start = in.Position();
    const std::uint16_t length = in.U16();
    node.valueLength = in.U16();
    node.type = in.U16();
    node.key = in.Text();
    in.AlignTo4(0);
    node.valueStart = in.Position();
    node.end = start + length;
    // The length includes the 6 header bytes; requiring them means a child ends after it starts,
    // so ForEachChild moves forward on each pass.
    if (length < 6 || node.end > in.Size())
        throw std::runtime_error("version record node has a bad length");
    const std::size_t valueBytes = node.type == 1 ? 2u * node.valueLength : node.valueLength;
    // A last value may end the node without padding: if both end at 90, rounding gives 92 and the
    // limit brings it back to 90, leaving no children.
    node.childrenStart = std::min(node.end, AlignUp4(node.valueStart + valueBytes));
    return node;
}

// visit may move the reader, even through a nested ForEachChild, since the next child is found
// from child.end and not from the current position.
template <typename Visit>
void ForEachChild(Reader& in, const Node& parent, Visit visit) {
    in.Seek(parent.childrenStart);
    while (in.Position() < parent.end) {
        Node child = ReadNode(in);
        visit(child);
        in.Seek(std::min(in.Size(), AlignUp4(child.end)));
    }
}

} // namespace

std::vector<Entry> ReadEntries(std::span<const std::uint8_t> file) {
    Reader in(file);
    std::vector<Entry> entries;
    while (in.Position() < in.Size()) {
        const std::size_t start = in.Position();
        const std::uint32_t dataSize = in.U32();
        const std::uint32_t headerSize = in.U32();
        Entry entry;
        entry.type = in.ReadId();
        entry.name = in.ReadId();
        in.AlignTo4(start);
        in.U32(); // data version
        in.U16(); // memory flags
        entry.language = in.U16();
        in.Seek(start + headerSize);
        entry.data = in.Bytes(dataSize);
        in.Seek(std::min(in.Size(), AlignUp4(in.Position())));
        // A 32-bit .res file begins with an empty entry that marks its format. Only one at offset
        // 0 is dropped; an empty resource further on is kept.
        const bool leadingEmptyEntry = start == 0 && dataSize == 0;
        if (!leadingEmptyEntry)
            entries.push_back(std::move(entry));
    }
    return entries;
}

namespace {

struct Section {
    std::uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

// A resource directory entry: its name or ordinal, and the offset of its
// subdirectory (high bit set) or data leaf, from the start of the tree.
std::vector<std::pair<Id, std::uint32_t>> ReadResourceDirectory(Reader& image, std::size_t tree,
                                                                std::uint32_t offset) {
    image.Seek(tree + offset + 12);
    // Named and ordinal entries are counted separately but lie in one array of the same 8-byte
    // shape.
    const unsigned count = image.U16() + image.U16();
    std::vector<std::pair<Id, std::uint32_t>> entries;
    for (unsigned i = 0; i < count; ++i) {
        image.Seek(tree + offset + 16 + 8 * i);
        const std::uint32_t name = image.U32();
        const std::uint32_t target = image.U32();
        Id id{static_cast<std::uint16_t>(name), {}};
        // With the high bit set, the rest is the offset from the start of the tree to a string
        // that begins with its length and has no terminator, so Text cannot read it.
        if (name & 0x80000000u) {
            image.Seek(tree + (name & 0x7FFFFFFFu));
            id = Id{std::nullopt, {}};
            for (unsigned length = image.U16(); length > 0; --length) id.text.push_back(static_cast<char16_t>(image.U16()));
        }
        entries.emplace_back(std::move(id), target);
    }
    return entries;
}

} // namespace

std::vector<Entry> ReadExecutableEntries(std::span<const std::uint8_t> file) {
    Reader image(file);
    image.Seek(0x3C);
    const std::uint32_t pe = image.U32();
    image.Seek(pe);
    if (image.U32() != 0x00004550u) throw std::runtime_error("not a PE image");
    image.Seek(pe + 6);
    const std::uint16_t sectionCount = image.U16();
    image.Seek(pe + 20);
    const std::uint16_t optionalSize = image.U16();
    const std::size_t optional = pe + 24;
    image.Seek(optional);
    // 0x10B is PE32 and 0x20B is PE32+, whose wider fields push the data directories from offset
    // 96 to 112. The resource table's entry is then at 112 + 16 = 128.
    const std::uint16_t magic = image.U16();
    if (magic != 0x10B && magic != 0x20B) throw std::runtime_error("unknown PE optional header");
    // The third data directory is the resource table.
    image.Seek(optional + (magic == 0x20B ? 112 : 96) + 2 * 8);
    const std::uint32_t resourceRva = image.U32();
    if (resourceRva == 0) return {};

    std::vector<Section> sections;
    for (unsigned i = 0; i < sectionCount; ++i) {
        image.Seek(optional + optionalSize + 40 * i + 8);
        Section section{};
        section.virtualSize = image.U32();
        section.virtualAddress = image.U32();
        section.rawSize = image.U32();
        section.rawOffset = image.U32();
        sections.push_back(section);
    }
    // Turns an address in the loaded image into a file offset: with a section at 0x5000 stored
    // from 0x3000, address 0x5010 is at 0x3010.
    auto fileOffset = [&](std::uint32_t rva) -> std::size_t {
        for (const Section& s : sections)
            if (rva >= s.virtualAddress && rva - s.virtualAddress < std::max(s.virtualSize, s.rawSize))
                return s.rawOffset + (rva - s.virtualAddress);
        throw std::runtime_error("resource address outside every section");
    };

    const std::size_t tree = fileOffset(resourceRva);
    std::vector<Entry> entries;
    // The levels are type, name and language. Each directory is read into a vector in full before
    // the next level moves the shared reader.
    for (const auto& [type, typeDirectory] : ReadResourceDirectory(image, tree, 0))
        for (const auto& [name, nameDirectory] : ReadResourceDirectory(image, tree, typeDirectory & 0x7FFFFFFFu))
            for (const auto& [language, leaf] : ReadResourceDirectory(image, tree, nameDirectory & 0x7FFFFFFFu)) {
                image.Seek(tree + leaf);
                const std::uint32_t dataRva = image.U32();
                const std::uint32_t size = image.U32();
                // Unlike the offsets inside the tree, the data's address is relative to the loaded
                // image and has to go through the section table.
                image.Seek(fileOffset(dataRva));
                entries.push_back(Entry{type, name, language.ordinal.value_or(0), image.Bytes(size)});
            }
    return entries;
}

VersionRecord ReadVersionRecord(std::span<const std::uint8_t> data) {
    Reader in(data);
    const Node root = ReadNode(in);
    // 52 bytes are the 13 fields of 4 bytes read below, whose order must stay that of the record.
    if (root.key != u"VS_VERSION_INFO" || root.valueLength != 52)
        throw std::runtime_error("not a version record");
    VersionRecord record;
    in.Seek(root.valueStart);
    FixedFileInfo& f = record.fixed;
    for (std::uint32_t* field : {&f.signature, &f.structVersion, &f.fileVersionMS, &f.fileVersionLS,
                                 &f.productVersionMS, &f.productVersionLS, &f.flagsMask, &f.flags, &f.os,
                                 &f.type, &f.subtype, &f.dateMS, &f.dateLS})
        *field = in.U32();

    ForEachChild(in, root, [&](const Node& block) {
        if (block.key == u"StringFileInfo") {
            ForEachChild(in, block, [&](const Node& table) {
                StringTable strings{table.key, {}};
                ForEachChild(in, table, [&](const Node& value) {
                    in.Seek(value.valueStart);
                    std::u16string text;
                    // Stops at a null or at the value length, whichever comes first, so the text
                    // is the same whether or not the length counts the terminator.
                    for (std::uint16_t i = 0; i < value.valueLength; ++i)
                        if (char16_t c = static_cast<char16_t>(in.U16()); c != 0)
                            text.push_back(c);
                        else
                            break;
                    strings.values.emplace_back(value.key, text);
                });
                record.stringTables.push_back(std::move(strings));
            });
        } else if (block.key == u"VarFileInfo") {
            ForEachChild(in, block, [&](const Node& var) {
                if (var.key != u"Translation")
                    return;
                in.Seek(var.valueStart);
                // This value is binary, so its length is in bytes: 4 bytes give two words,
                // language and code page.
                for (std::uint16_t i = 0; i < var.valueLength / 2; ++i)
                    record.translation.push_back(in.U16());
            });
        }
    });
    return record;
}

std::vector<GroupIconImage> ReadGroupIcon(std::span<const std::uint8_t> data) {
    Reader in(data);
    if (in.U16() != 0 || in.U16() != 1)
        throw std::runtime_error("not an icon group");
    std::vector<GroupIconImage> images(in.U16());
    for (GroupIconImage& image : images) {
        // A width or height byte of 0 stands for 256.
        image.width = in.U8();
        image.height = in.U8();
        image.colourCount = in.U8();
        in.U8();
        image.planes = in.U16();
        image.bitCount = in.U16();
        image.bytes = in.U32();
        // An entry here ends with the 2-byte ordinal of the icon resource, where an .ico directory
        // has a 4-byte file offset.
        image.iconId = in.U16();
    }
    return images;
}

} // namespace kilnwise::res
