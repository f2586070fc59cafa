#include "res_reader.h"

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
    void Seek(std::size_t position) {
        if (position > bytes_.size())
            throw std::runtime_error("resource data truncated");
        position_ = position;
    }
    void AlignTo4(std::size_t origin) { Seek(origin + AlignUp4(position_ - origin)); }

    std::uint16_t U16() {
        Need(2);
        auto v = static_cast<std::uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
        position_ += 2;
        return v;
    }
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
    if (length < 6 || node.end > in.Size())
        throw std::runtime_error("version record node has a bad length");
    const std::size_t valueBytes = node.type == 1 ? 2u * node.valueLength : node.valueLength;
    node.childrenStart = std::min(node.end, AlignUp4(node.valueStart + valueBytes));
    return node;
}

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
        const bool leadingEmptyEntry = start == 0 && dataSize == 0;
        if (!leadingEmptyEntry)
            entries.push_back(std::move(entry));
    }
    return entries;
}

VersionRecord ReadVersionRecord(std::span<const std::uint8_t> data) {
    Reader in(data);
    const Node root = ReadNode(in);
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
        image.iconId = in.U16();
    }
    return images;
}

} // namespace kilnwise::res
