#pragma once
// Which file is open, and which file a name leads to now: a log that is
// followed can be replaced under its name (log rotation), and only the
// file's identity tells the new file from the old one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kilnwise::atmosphere {

// The volume and the file on it: st_dev and st_ino on POSIX, the volume
// serial number and the file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct OpenFileStatus {
    FileIdentity identity;
    std::uint64_t size = 0;
    // When it was last written, in the system's own units: only ever
    // compared with another look at the same file.
    std::uint64_t modified = 0;
    // A file on a disk, whose size and bytes stay put between two reads
    // unless a program changes them; not a pipe, a terminal or a device.
    bool regular = false;
};

// Opens a file for reading, in binary mode and not inherited by child
// processes, leaving others free to append to it, rename it and delete it
// while it is open (Windows would refuse them otherwise). Returns the
// descriptor, or -1 with errno set.
int OpenSharedForReading(const std::string& path);

// Closes a descriptor OpenSharedForReading gave.
void CloseSharedFile(int fd);

// Reads up to size bytes from where the last read ended: 0 when the file
// has nothing more for now, -1 with errno set on a failure. A read that
// found the end leaves the next one free to find what was appended since
// (the C run time on Windows would answer every later read with its end).
std::int64_t ReadSharedFile(int fd, char* buffer, std::size_t size);

// Reads up to size bytes at offset without moving where ReadSharedFile
// goes on: the count read, short at the file's end, or -1 with errno set.
std::int64_t ReadSharedFileAt(int fd, std::uint64_t offset, char* buffer, std::size_t size);

// What the open file is and how long it is now; nullopt with errno set
// when the system cannot tell.
std::optional<OpenFileStatus> StatusOfOpenFile(int fd);

// The file the name leads to now; nullopt when it leads to none (the name
// is gone, or not reachable for now).
std::optional<FileIdentity> IdentityOfPath(const std::string& path);

} // namespace kilnwise::atmosphere
