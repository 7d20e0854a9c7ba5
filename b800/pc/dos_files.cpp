// Buffered files: "rb", "wb", "wbx" and "rt" over host file descriptors, and the replacements
// of files, each read, write and close a DOS request that a device error sends to the
// critical-error handler.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "b800/pc/dos_fault.h"
#include "b800/pc/dos_paths_internal.h"

namespace b800 {

struct dos_file {
    int fd = -1;
    int drive = 0;
    bool writing = false;
    bool text = false;
    bool error = false;    // a read or write has failed
    bool lost = false;     // data given to dos_fwrite could not be written
    bool host_end = false; // the host has reported the end of the file
    std::string created;   // "wbx": the host path of the new file, removed if it stays incomplete
    // dos_fopen_replacement: the new contents of a file, which own `fd`.
    std::unique_ptr<pc::host_replacement> replacement;
    // Reading: the unread bytes are buf[pos, len). Writing: buf[pos, len) is not written yet.
    std::size_t pos = 0;
    std::size_t len = 0;
    std::array<std::uint8_t, 4096> buf{};

    dos_file() = default;
    dos_file(const dos_file&) = delete;
    dos_file& operator=(const dos_file&) = delete;
    ~dos_file() {
        if (fd >= 0 && !replacement) {
            ::close(fd);
        }
    }
};

namespace {
constexpr int ctrl_z = 0x1A;

std::vector<pc::open_dos_file>& open_files() {
    return pc::dos().files;
}

// The file behind a pointer the caller holds, or nullptr (and the error) for one we did not
// open or have closed already.
dos_file* known(dos_file* f) {
    auto& files = open_files();
    bool found =
        std::any_of(files.begin(), files.end(), [f](const auto& p) { return p.get() == f; });
    if (!found) {
        pc::set_dos_error(DOSERR_INVALID_HANDLE);
        return nullptr;
    }
    return f;
}

int dos_error_of(const pc::dos_status& status) {
    return status.critical >= 0 ? dos_error_for_critical(status.critical) : status.error;
}

// Makes at least `want` unread bytes available where the file still holds them, moving the
// unread ones to the front. A failed host read changes nothing that was read before.
pc::dos_status fill(dos_file& f, std::size_t want) {
    if (f.len - f.pos >= want) {
        return pc::dos_ok();
    }
    if (f.pos > 0) {
        std::memmove(f.buf.data(), f.buf.data() + f.pos, f.len - f.pos);
        f.len -= f.pos;
        f.pos = 0;
    }
    while (f.len < want && !f.host_end) {
        ssize_t n = ::read(f.fd, f.buf.data() + f.len, f.buf.size() - f.len);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return pc::host_failure(errno, false);
        }
        if (n == 0) {
            f.host_end = true;
        }
        f.len += static_cast<std::size_t>(n);
    }
    return pc::dos_ok();
}

// The next character, CR LF as '\n' and Ctrl-Z as the end in text mode; -1 at the end or when
// `status` reports a failed read (the character is then read again by a retry).
int next_char(dos_file& f, pc::dos_status& status) {
    status = fill(f, 1);
    if (!status.ok() || f.pos == f.len) {
        return -1;
    }
    int c = f.buf[f.pos];
    if (f.text) {
        if (c == ctrl_z) {
            return -1;
        }
        if (c == '\r') {
            status = fill(f, 2);
            if (!status.ok()) {
                return -1;
            }
            if (f.len - f.pos >= 2 && f.buf[f.pos + 1] == '\n') {
                f.pos += 2;
                return '\n';
            }
        }
    }
    ++f.pos;
    return c;
}

pc::dos_status write_host(int fd, const std::uint8_t* data, std::size_t size, std::size_t& done) {
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return pc::host_failure(errno, true);
        }
        if (n == 0) {
            return pc::host_failure(ENOSPC, true);
        }
        done += static_cast<std::size_t>(n);
    }
    return pc::dos_ok();
}

pc::dos_status flush(dos_file& f) {
    pc::dos_status status = write_host(f.fd, f.buf.data(), f.len, f.pos);
    if (status.ok()) {
        f.pos = f.len = 0;
    }
    return status;
}

// A readable (or, for `writing`, writable) file, or nullptr with the error set.
dos_file* usable(dos_file* f, bool writing) {
    f = known(f);
    if (f != nullptr && f->writing != writing) {
        f->error = true;
        pc::set_dos_error(DOSERR_ACCESS_DENIED);
        return nullptr;
    }
    return f;
}

// size × count bytes, or 0 (with the error set) when that does not fit a size_t.
std::size_t block_size(std::size_t size, std::size_t count) {
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) {
        pc::set_dos_error(DOSERR_INVALID_DATA);
        return 0;
    }
    return size * count;
}

// A replacement refused for what is under the target's name is no missing path.
pc::dos_status replace_failure(int host_errno) {
    if (host_errno == ELOOP || host_errno == EMLINK || host_errno == EISDIR ||
        host_errno == EINVAL) {
        return pc::dos_fail(DOSERR_ACCESS_DENIED);
    }
    return pc::host_failure(host_errno, true);
}

// The open file `f` taken out of the table of open files, or nullptr (and the error) for one
// that is not open.
std::unique_ptr<dos_file> take_open_file(dos_file* f) {
    auto& files = open_files();
    auto it = std::find_if(files.begin(), files.end(), [f](const auto& p) { return p.get() == f; });
    if (it == files.end()) {
        pc::set_dos_error(DOSERR_INVALID_HANDLE);
        return nullptr;
    }
    std::unique_ptr<dos_file> file(it->release());
    files.erase(it);
    return file;
}

int missing_name_error(const pc::dos_location& location) {
    struct stat info {};
    std::string parent = pc::host_path_prefix(location, location.parts.size() - 1);
    return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? DOSERR_FILE_NOT_FOUND
                                                                       : DOSERR_PATH_NOT_FOUND;
}
} // namespace

dos_file* dos_fopen(const char* name, const char* mode) {
    std::string_view m = mode != nullptr ? mode : "";
    if (m != "rb" && m != "wb" && m != "wbx" && m != "rt") {
        pc::set_dos_error(DOSERR_INVALID_ACCESS);
        return nullptr;
    }
    pc::dos_location location;
    if (name == nullptr || name[0] == '\0') {
        pc::set_dos_error(DOSERR_FILE_NOT_FOUND);
        return nullptr;
    }
    if (int error = pc::parse_location(name, location); error != 0) {
        pc::set_dos_error(error);
        return nullptr;
    }
    auto file = std::make_unique<dos_file>();
    file->drive = location.drive;
    file->writing = m[0] == 'w';
    file->text = m == "rt";
    const bool only_new = m == "wbx";
    bool opened = pc::dos_request({pc::dos_op::open, location.drive, file->writing}, [&] {
        if (auto ready = pc::check_drive_ready(location.drive); !ready.ok()) {
            return ready;
        }
        if (location.parts.empty()) {
            return pc::dos_fail(DOSERR_ACCESS_DENIED); // a drive's root is no file
        }
        std::string host = pc::resolve_host_path(location);
        // Non-blocking so that a fifo cannot hold the open up; it is refused below anyway.
        // A new file is made only where nothing, not even a link, has the name.
        int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                    (only_new        ? O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW
                     : file->writing ? O_WRONLY | O_CREAT | O_TRUNC
                                     : O_RDONLY);
        int fd = ::open(host.c_str(), flags, only_new ? 0600 : 0666);
        if (fd < 0) {
            int error = errno;
            if (only_new && error == EEXIST) {
                return pc::dos_fail(DOSERR_FILE_EXISTS);
            }
            return error == ENOENT ? pc::dos_fail(missing_name_error(location))
                                   : pc::host_failure(error, file->writing);
        }
        if (only_new) {
            file->created = host;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
            ::close(fd);
            return pc::dos_fail(DOSERR_ACCESS_DENIED);
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        file->fd = fd;
        return pc::dos_ok();
    });
    if (!opened) {
        return nullptr;
    }
    open_files().push_back(pc::open_dos_file(file.release()));
    return open_files().back().get();
}

dos_file* dos_fopen_replacement(const char* target) {
    pc::dos_location location;
    if (target == nullptr || target[0] == '\0') {
        pc::set_dos_error(DOSERR_FILE_NOT_FOUND);
        return nullptr;
    }
    if (int error = pc::parse_location(target, location); error != 0) {
        pc::set_dos_error(error);
        return nullptr;
    }
    auto file = std::make_unique<dos_file>();
    file->drive = location.drive;
    file->writing = true;
    file->replacement = std::make_unique<pc::host_replacement>();
    bool opened = pc::dos_request({pc::dos_op::open, location.drive, true}, [&] {
        if (auto ready = pc::check_drive_ready(location.drive); !ready.ok()) {
            return ready;
        }
        if (location.parts.empty()) {
            return pc::dos_fail(DOSERR_ACCESS_DENIED); // a drive's root is no file
        }
        const std::string host = pc::resolve_host_path(location);
        if (!pc::replaceable(pc::host_entry_at(host))) {
            return pc::dos_fail(DOSERR_ACCESS_DENIED);
        }
        if (int error = file->replacement->begin(host); error != 0) {
            return error == ENOENT ? pc::dos_fail(missing_name_error(location))
                                   : pc::host_failure(error, true);
        }
        file->fd = file->replacement->fd();
        return pc::dos_ok();
    });
    if (!opened) {
        return nullptr;
    }
    open_files().push_back(pc::open_dos_file(file.release()));
    return open_files().back().get();
}

int dos_freplace(dos_file* f) {
    std::unique_ptr<dos_file> file = take_open_file(f);
    if (file == nullptr) {
        return -1;
    }
    if (!file->replacement) {
        pc::set_dos_error(DOSERR_ACCESS_DENIED);
        return -1; // closed by the end of `file`
    }
    if (file->lost) {
        return -1; // what the write lost leaves the error it set
    }
    pc::host_replacement& replacement = *file->replacement;
    const bool completed = pc::dos_request({pc::dos_op::close, file->drive, true}, [&] {
        if (auto status = flush(*file); !status.ok()) {
            return status;
        }
        const int error = replacement.complete();
        return error == 0 ? pc::dos_ok() : replace_failure(error);
    });
    if (!completed) {
        return -1;
    }
    const bool placed = pc::dos_request({pc::dos_op::rename, file->drive, true}, [&] {
        const int error = replacement.put_in_place();
        return error == 0 ? pc::dos_ok() : replace_failure(error);
    });
    if (!placed) {
        return -1;
    }
    const bool synced = pc::dos_request({pc::dos_op::sync, file->drive, true}, [&] {
        const int error = replacement.sync_folder();
        return error == 0 ? pc::dos_ok() : pc::host_failure(error, true);
    });
    return synced ? 0 : dos_replaced_unsynced;
}

pc::host_entry dos_entry_at(const char* name) {
    pc::dos_location location;
    if (name == nullptr || name[0] == '\0' || pc::parse_location(name, location) != 0) {
        return pc::host_entry::missing;
    }
    if (location.parts.empty()) {
        return pc::host_entry::folder;
    }
    return pc::host_entry_at(pc::resolve_host_path(location));
}

std::size_t dos_fread(void* data, std::size_t size, std::size_t count, dos_file* f) {
    f = usable(f, false);
    std::size_t total = block_size(size, count);
    if (f == nullptr || total == 0 || data == nullptr) {
        return 0;
    }
    auto* out = static_cast<std::uint8_t*>(data);
    std::size_t done = 0;
    bool ok = pc::dos_request({pc::dos_op::read, f->drive, false}, [&] {
        pc::dos_status status;
        while (done < total) {
            if (f->text) {
                int c = next_char(*f, status);
                if (c < 0) {
                    return status;
                }
                out[done++] = static_cast<std::uint8_t>(c);
                continue;
            }
            status = fill(*f, 1);
            std::size_t n = std::min(f->len - f->pos, total - done);
            if (!status.ok() || n == 0) {
                return status;
            }
            std::memcpy(out + done, f->buf.data() + f->pos, n);
            f->pos += n;
            done += n;
        }
        return status;
    });
    if (!ok) {
        f->error = true;
    }
    return done / size;
}

int dos_fgetc(dos_file* f) {
    f = usable(f, false);
    if (f == nullptr) {
        return -1;
    }
    int c = -1;
    bool ok = pc::dos_request({pc::dos_op::read, f->drive, false}, [&] {
        pc::dos_status status;
        c = next_char(*f, status);
        return status;
    });
    if (!ok) {
        f->error = true;
        return -1;
    }
    return c;
}

char* dos_fgets(char* line, int size, dos_file* f) {
    f = usable(f, false);
    if (f == nullptr || line == nullptr || size < 1) {
        return nullptr;
    }
    int stored = 0;
    bool ok = pc::dos_request({pc::dos_op::read, f->drive, false}, [&] {
        pc::dos_status status;
        while (stored < size - 1) {
            int c = next_char(*f, status);
            if (c < 0) {
                break;
            }
            line[stored++] = static_cast<char>(c);
            if (c == '\n') {
                break;
            }
        }
        return status;
    });
    if (!ok) {
        f->error = true;
        line[stored] = '\0';
        return nullptr;
    }
    if (stored == 0 && size > 1) {
        return nullptr; // the end of the file, nothing read
    }
    line[stored] = '\0';
    return line;
}

std::size_t dos_fwrite(const void* data, std::size_t size, std::size_t count, dos_file* f) {
    f = usable(f, true);
    std::size_t total = block_size(size, count);
    if (f == nullptr || total == 0 || data == nullptr) {
        return 0;
    }
    const auto* in = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    bool ok = pc::dos_request({pc::dos_op::write, f->drive, true}, [&] {
        while (done < total) {
            if (f->len == f->buf.size()) {
                if (auto status = flush(*f); !status.ok()) {
                    return status;
                }
            }
            if (f->len == 0 && total - done >= f->buf.size()) {
                return write_host(f->fd, in, total, done); // too big to be worth buffering
            }
            std::size_t n = std::min(f->buf.size() - f->len, total - done);
            std::memcpy(f->buf.data() + f->len, in + done, n);
            f->len += n;
            done += n;
        }
        return pc::dos_ok();
    });
    if (!ok) {
        // What could not be written is lost; count only the items of this call that reached
        // the host.
        std::size_t unwritten_here = std::min(f->len - f->pos, done);
        f->error = f->lost = true;
        f->pos = f->len = 0;
        return (done - unwritten_here) / size;
    }
    return count;
}

int dos_device_info(dos_file* f) {
    f = known(f);
    if (f == nullptr) {
        return -1;
    }
    struct stat info {};
    if (::fstat(f->fd, &info) != 0) {
        pc::set_dos_error(DOSERR_INVALID_HANDLE);
        return -1;
    }
    return S_ISCHR(info.st_mode) ? dos_device_bit | f->drive : f->drive;
}

int dos_ferror(dos_file* f) {
    f = known(f);
    return f == nullptr || f->error ? 1 : 0;
}

int dos_fcommit(dos_file* f) {
    f = usable(f, true);
    if (f == nullptr) {
        return -1;
    }
    bool ok = pc::dos_request({pc::dos_op::commit, f->drive, true}, [&] {
        if (auto status = flush(*f); !status.ok()) {
            return status;
        }
        while (::fsync(f->fd) != 0) {
            if (errno != EINTR) {
                return pc::host_failure(errno, true);
            }
        }
        return pc::dos_ok();
    });
    if (!ok) {
        f->error = f->lost = true;
        f->pos = f->len = 0;
    }
    return ok && !f->lost ? 0 : -1;
}

int dos_fclose(dos_file* f) {
    std::unique_ptr<dos_file> file = take_open_file(f); // closed however the request ends
    if (file == nullptr) {
        return -1;
    }
    if (file->replacement) {
        return 0; // given up: the end of `file` discards the new contents
    }
    bool ok = pc::dos_request({pc::dos_op::close, file->drive, file->writing},
                              [&] { return file->writing ? flush(*file) : pc::dos_ok(); });
    if (!file->created.empty()) {
        // A new file becomes what a created file is once it is complete, and goes if it is not.
        if (ok && !file->lost) {
            ::fchmod(file->fd, pc::created_file_mode());
        } else {
            ::unlink(file->created.c_str());
        }
    }
    int fd = std::exchange(file->fd, -1);
    if (::close(fd) != 0 && ok) {
        pc::set_dos_error(dos_error_of(pc::host_failure(errno, file->writing)));
        ok = false;
    }
    return ok && !file->lost ? 0 : -1;
}

} // namespace b800

namespace b800::pc {
void dos_file_closer::operator()(dos_file* f) const {
    if (f->writing) {
        flush(*f);
    }
    delete f;
}

std::size_t dos_open_file_count() {
    return open_files().size();
}
void dos_close_all_files() {
    open_files().clear();
}
} // namespace b800::pc
