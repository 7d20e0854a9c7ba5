/*
 * Reads a whole input into memory and puts a whole output under its name, using POSIX calls.
 * Failures travel as text: an empty string means success, anything else is what to tell the user.
 * Reading checks the kind of file through the open descriptor before taking data. Replacing runs
 * the steps of pc::host_replacement in a fixed order: begin, write, complete, put in place, sync
 * the folder.
 */
#include "conv/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "b800/pc/host_replace.h"

namespace b800::conv {

namespace {
// Closes a descriptor when the scope ends, unless it is one of the standard streams.
struct descriptor {
    int fd;
    ~descriptor() {
        // The test also skips the -1 of a failed open, so a `descriptor` can be built before the
        // result of the open is checked.
        if (fd > STDERR_FILENO) {
            ::close(fd);
        }
    }
};

std::string system_error() {
    return std::strerror(errno);
}

std::string write_all(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    // A write may take fewer bytes than asked: when 1000 of 4000 go out, the next call starts at
    // offset 1000 with 3000 left. Empty `bytes` makes no call and counts as success.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return "cannot write: " + system_error();
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// Why `name` may not be read as a picture, or "": only a regular file is, and a pipe or a
// device is found out without waiting for a writer or for data.
std::string unreadable_kind(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(st.st_mode)) {
        return "is a FIFO, not a file: give its data on standard input";
    }
    if (S_ISSOCK(st.st_mode)) {
        return "is a socket, not a file";
    }
    if (!S_ISREG(st.st_mode)) {
        return "is a device, not a file";
    }
    return {};
}

// Why the output may not replace what stands under its name, or "".
std::string unreplaceable_kind(pc::host_entry entry) {
    switch (entry) {
    case pc::host_entry::missing:
    case pc::host_entry::file:
        return {};
    case pc::host_entry::folder:
        return "is a folder, not a file";
    case pc::host_entry::symlink:
        return "is a symbolic link: give the file it leads to";
    case pc::host_entry::linked_file:
        return "has other hard links, which replacing it would split";
    case pc::host_entry::device:
        return "is a device, not a file";
    case pc::host_entry::pipe:
        return "is a FIFO, not a file";
    case pc::host_entry::socket:
        return "is a socket, not a file";
    }
    return {};
}

// For the error numbers that the host_replacement calls return, where system_error reads errno.
std::string error_text(int error) {
    return std::strerror(error);
}
} // namespace

bool is_folder(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool standard_output_is_terminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

std::string read_whole_file(const std::string& name, std::vector<std::uint8_t>& bytes) {
    const bool standard_input = name == "-";
    struct stat st {};
    // A socket cannot be opened: it is named before the open fails.
    if (!standard_input && ::stat(name.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
        return unreadable_kind(st);
    }
    // Non-blocking, so that a FIFO without a writer does not hold the open up.
    descriptor in{standard_input
                      ? STDIN_FILENO
                      : ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (in.fd < 0) {
        return "cannot open: " + system_error();
    }
    // Asks the descriptor, not the name, so the answer holds for the file about to be read even if
    // the name now leads elsewhere.
    if (::fstat(in.fd, &st) != 0) {
        return "cannot open: " + system_error();
    }
    // Standard input may well be a pipe or a terminal, so just a folder is refused there. Either
    // refusal meets a kind that unreadable_kind has words for, so the text returned is not empty.
    if (standard_input ? S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) {
        return unreadable_kind(st);
    }
    // A refusal above leaves `bytes` alone, but a failure below leaves the part read so far: use
    // `bytes` only after "".
    bytes.clear();
    std::uint8_t block[65536];
    for (;;) {
        const ssize_t n = ::read(in.fd, block, sizeof block);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return "cannot read: " + system_error();
        }
        if (n == 0) {
            return {};
        }
        // Tested before the insert, so `bytes` cannot outgrow the limit, even from a pipe whose
        // size is not known ahead. Exactly 64 MiB still passes.
        if (bytes.size() + static_cast<std::size_t>(n) > largest_input) {
            return "larger than 64 MiB, far more than a page";
        }
        bytes.insert(bytes.end(), block, block + n);
    }
}

std::string replace_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (std::string kind = unreplaceable_kind(pc::host_entry_at(name)); !kind.empty()) {
        return kind;
    }
    pc::host_replacement out;
    if (const int error = out.begin(name); error != 0) {
        return "cannot create: " + error_text(error);
    }
    if (std::string error = write_all(out.fd(), bytes); !error.empty()) {
        return error;
    }
    if (const int error = out.complete(); error != 0) {
        return "cannot write: " + error_text(error);
    }
    if (const int error = out.put_in_place(); error != 0) {
        // The entry may have changed since the first check, so it is looked at again: its kind
        // explains the failure better than the error number.
        const std::string kind = unreplaceable_kind(pc::host_entry_at(name));
        return kind.empty() ? "cannot replace: " + error_text(error) : kind;
    }
    // The new contents already stand under `name` here, so this text, unlike the ones above, does
    // not mean that the old file is still there.
    if (const int error = out.sync_folder(); error != 0) {
        return "written, but may not survive a power cut: its folder could not be synced: " +
               error_text(error);
    }
    return {};
}

std::string write_standard_output(const std::vector<std::uint8_t>& bytes) {
    return write_all(STDOUT_FILENO, bytes);
}

} // namespace b800::conv
