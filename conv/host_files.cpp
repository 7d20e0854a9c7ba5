#include "conv/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace b800::conv {

namespace {
// Closes a descriptor when the scope ends, unless it is one of the standard streams.
struct descriptor {
    int fd;
    ~descriptor() {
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

// The permissions a new file gets: those of the file it replaces, else 0666 less the umask.
mode_t mode_for(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
    descriptor in{standard_input ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) {
        return "cannot open: " + system_error();
    }
    struct stat st {};
    if (::fstat(in.fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        return "is a folder, not a file";
    }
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
        if (bytes.size() + static_cast<std::size_t>(n) > largest_input) {
            return "larger than 64 MiB, far more than a page";
        }
        bytes.insert(bytes.end(), block, block + n);
    }
}

std::string replace_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return "is a directory";
    }
    std::string temporary = name + ".XXXXXX";
    descriptor out{::mkstemp(temporary.data())};
    if (out.fd < 0) {
        return "cannot create: " + system_error();
    }
    std::string error = write_all(out.fd, bytes);
    if (error.empty() && ::fchmod(out.fd, mode_for(name)) != 0) {
        error = "cannot set permissions: " + system_error();
    }
    if (error.empty() && ::fsync(out.fd) != 0) {
        error = "cannot write: " + system_error();
    }
    if (error.empty() && ::close(std::exchange(out.fd, -1)) != 0) {
        error = "cannot write: " + system_error();
    }
    if (error.empty() && ::rename(temporary.c_str(), name.c_str()) != 0) {
        error = "cannot replace: " + system_error();
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
    }
    return error;
}

std::string write_standard_output(const std::vector<std::uint8_t>& bytes) {
    return write_all(STDOUT_FILENO, bytes);
}

} // namespace b800::conv
