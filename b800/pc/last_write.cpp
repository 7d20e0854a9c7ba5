/*
 * Keeps one last copy of some data on disk by trying a list of places in order until one takes it.
 * The target is filled in beforehand: prepare_last_write resets it, then the add functions copy
 * paths and notes into its fixed-size buffers. write_last_file later works from those buffers
 * alone, building names on the stack and reporting on stderr through plain write calls. The
 * remaining functions choose a private folder for such files and examine what was kept there.
 */
#include "b800/pc/last_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

namespace b800::pc {

namespace {
// Refuses a string that does not fit with its terminator instead of cutting it, since a shortened
// path would name a different file.
bool copy_into(char (&to)[last_write_path_size], const std::string& from) {
    if (from.size() >= last_write_path_size) {
        return false;
    }
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

// A write may take only part of the data, so the loop goes on from `done`. An interrupted call is
// repeated; a result of 0 counts as failure, or the loop might never end.
bool write_all(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Creates each missing folder along the path, readable by the user alone. The search starts at
// index 1 to pass over a leading slash: "/a/b" makes "/a", then "/a/b". An existing name is
// accepted whatever it is, so the caller must check what the last one turns out to be.
bool make_folder(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

// Appends `text` to `to`, a buffer of `size` bytes, as far as it fits. Async-signal-safe.
void append(char* to, std::size_t size, const char* text) {
    // The buffer must already hold a terminated string. Text that does not fit is cut without
    // notice, so callers that need whole paths check the lengths first.
    std::size_t at = std::strlen(to);
    while (*text != '\0' && at + 1 < size) {
        to[at++] = *text++;
    }
    to[at] = '\0';
}

// A part of a name no one can guess beforehand: the clock's nanoseconds, the process and the
// attempt, in base 36. Async-signal-safe.
void append_unique(char* to, std::size_t size, int attempt) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The attempt number is mixed in so that a retry within the same clock reading still gives
    // another name.
    unsigned long mix = static_cast<unsigned long>(now.tv_nsec) * 2654435761UL ^
                        static_cast<unsigned long>(::getpid()) << 20 ^
                        static_cast<unsigned long>(now.tv_sec) ^
                        static_cast<unsigned long>(attempt) * 40503UL;
    char part[8] = {};
    for (std::size_t i = 0; i < 6; ++i) {
        part[i] = "0123456789abcdefghijklmnopqrstuvwxyz"[mix % 36];
        mix /= 36;
    }
    append(to, size, part);
}

// The host's reason in words, without strerror, which a signal handler may not call.
const char* reason_of(int error) {
    switch (error) {
    case EACCES:
        return "permission denied";
    case EPERM:
        return "not permitted";
    case EROFS:
        return "read-only file system";
    case ENOSPC:
        return "no space left on the disk";
    case EDQUOT:
        return "the disk quota is used up";
    case ENOENT:
        return "the folder does not exist";
    case ENOTDIR:
        return "a part of the path is not a folder";
    case EISDIR:
        return "a folder has that name";
    case EEXIST:
        return "every name tried was taken";
    case EIO:
        return "input/output error";
    case EFBIG:
        return "the file is too large";
    case ENAMETOOLONG:
        return "the name is too long";
    case ELOOP:
        return "too many symbolic links";
    default:
        return "the host refused it";
    }
}

constexpr int name_attempts = 20;
constexpr int create_flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;

// Creates a new file of a unique name: `start`, the unique part, `ending`. The fd, or -1 with
// errno; `name` is the name made.
int create_unique(char (&name)[last_write_path_size], const char* start, const char* ending) {
    // Only a name already taken is worth another try. Any other error, such as a missing folder,
    // would meet every name alike and is returned at once.
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        name[0] = '\0';
        append(name, sizeof name, start);
        append_unique(name, sizeof name, attempt);
        append(name, sizeof name, ending);
        const int fd = ::open(name, create_flags, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Writes the file to one place; 0, or the host's errno. `written` is where it went.
int write_place(const last_write_place& place, const void* data, std::size_t size,
                char (&written)[last_write_path_size]) {
    // A named file is written under a temporary name beside it first.
    char start[last_write_path_size] = {};
    // For a named place "/d/page" the file made is "/d/page.$$$" plus six characters. For a unique
    // place the path is itself the start of the final name, and no rename follows.
    append(start, sizeof start, place.path);
    if (!place.unique) {
        append(start, sizeof start, ".$$$");
    }
    char made[last_write_path_size];
    const int fd = create_unique(made, start, place.ending);
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    if (!write_all(fd, data, size) || ::fsync(fd) != 0) {
        // A write that returns 0 sets no errno; EIO keeps the error nonzero when errno is zero, so
        // the failure is not taken for success.
        error = errno != 0 ? errno : EIO;
    }
    ::close(fd);
    // Renamed only after the data is synced, so an earlier file under this name stays whole until
    // the new one is complete.
    if (error == 0 && !place.unique && ::rename(made, place.path) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(made);
        return error;
    }
    written[0] = '\0';
    append(written, sizeof written, place.unique ? made : place.path);
    // Syncing the folder makes the new name itself last through a power cut. The data is already
    // in place, so a failure here is ignored.
    const int folder = ::open(place.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    // symlink does not replace an existing name, so the old link goes first. Unique places have an
    // empty link and skip this.
    if (place.link[0] != '\0') {
        ::unlink(place.link);
        ::symlink(place.path, place.link); // without it the file is still found beside the page
    }
    return 0;
}

// "page" gives ".", "/page" gives "/", and "/d/page" gives "/d".
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

// Must come before the add functions: they rely on the count and on the terminated notes set here.
// Old places are not wiped, as only those below the count are read.
void prepare_last_write(last_write_target& target, const std::string& subject) {
    target.count = 0;
    target.notes[0] = '\0';
    target.subject[0] = '\0';
    append(target.subject, sizeof target.subject, subject.c_str());
}

// Places are tried in the order they are added. The count goes up only after every copy has
// succeeded, so a refused place is never seen by write_last_file.
bool add_last_write_place(last_write_target& target, const std::string& path,
                          const std::string& link) {
    if (target.count == last_write_place_count) {
        return false;
    }
    last_write_place& place = target.places[target.count];
    // A temporary name is the path and a suffix of ".$$$" and six characters.
    if (path.size() + 16 >= last_write_path_size || !copy_into(place.path, path) ||
        !copy_into(place.folder, folder_of(path)) || !copy_into(place.link, link)) {
        return false;
    }
    place.unique = false;
    place.ending[0] = '\0';
    ++target.count;
    return true;
}

// The 8 leaves room for the six unique characters and the terminator. The length of `ending` is
// checked here because append would cut it silently.
bool add_unique_last_write_place(last_write_target& target, const std::string& start,
                                 const std::string& ending) {
    if (target.count == last_write_place_count ||
        ending.size() >= sizeof(last_write_place::ending) ||
        start.size() + ending.size() + 8 >= last_write_path_size) {
        return false;
    }
    last_write_place& place = target.places[target.count];
    if (!copy_into(place.path, start) || !copy_into(place.folder, folder_of(start))) {
        return false;
    }
    place.link[0] = '\0';
    place.ending[0] = '\0';
    append(place.ending, sizeof place.ending, ending.c_str());
    place.unique = true;
    ++target.count;
    return true;
}

void add_last_write_note(last_write_target& target, const std::string& line) {
    append(target.notes, sizeof target.notes, line.c_str());
    append(target.notes, sizeof target.notes, "\n");
}

// Returns true at the first place that takes the data; later places are then left untouched. Each
// failure is reported with its reason before the next try.
bool write_last_file(const last_write_target& target, const void* data, std::size_t size) {
    say_on_stderr(target.notes);
    for (std::size_t i = 0; i < target.count; ++i) {
        const last_write_place& place = target.places[i];
        char written[last_write_path_size];
        const int error = write_place(place, data, size, written);
        if (error == 0) {
            for (const char* part : std::initializer_list<const char*>{
                     target.subject, " was kept in ", &written[0], "\n"}) {
                say_on_stderr(part);
            }
            return true;
        }
        // A unique place has no full name to show after a failure, so its folder is named instead.
        for (const char* part :
             {target.subject, " could not be kept in ", place.unique ? place.folder : place.path,
              ": ", reason_of(error), "\n"}) {
            say_on_stderr(part);
        }
    }
    say_on_stderr(target.subject);
    say_on_stderr(" could not be kept\n");
    return false;
}

void say_on_stderr(const char* text) {
    write_all(STDERR_FILENO, text, std::strlen(text));
}

state_folder_status find_state_folder() {
    std::string base;
    // A relative XDG_STATE_HOME is passed over in favour of HOME, so the folder never depends on
    // the current directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::string(home) + "/.local/state";
    } else {
        return {};
    }
    const std::string folder = base + "/b800";
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link is seen as one and not as the folder it
    // leads to.
    if (!make_folder(folder) || ::lstat(folder.c_str(), &info) != 0) {
        return {"", folder, "", errno};
    }
    // The link test comes first, as a link would also fail the folder test and get the vaguer
    // reason. Mode 0755 passes; 0775 is refused for its group write bit.
    const char* why = S_ISLNK(info.st_mode)                       ? "it is a symbolic link"
                      : !S_ISDIR(info.st_mode)                    ? "it is not a folder"
                      : info.st_uid != ::geteuid()                ? "it belongs to another user"
                      : (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 ? "other users may write to it"
                                                                  : nullptr;
    if (why != nullptr) {
        return {"", folder, why, 0};
    }
    return {folder, "", "", 0};
}

std::string state_folder() {
    return find_state_folder().folder;
}

// An empty result means the file is acceptable; otherwise it is the reason in words. The path
// itself is judged, without following a link.
std::string kept_file_refusal(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return "it cannot be read";
    }
    if (S_ISLNK(info.st_mode)) {
        return "it is a symbolic link";
    }
    if (!S_ISREG(info.st_mode)) {
        return "it is not a regular file";
    }
    if (info.st_uid != ::geteuid()) {
        return "it belongs to another user";
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "other users may write to it";
    }
    return "";
}

// Local time such as "2024-05-01 13:07", or empty if any step fails. Unlike the checks above, stat
// follows a link and gives the time of the file behind it.
std::string modified_time(const std::string& path) {
    struct stat info {};
    std::tm local{};
    char text[32];
    if (::stat(path.c_str(), &info) != 0 || ::localtime_r(&info.st_mtime, &local) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) {
        return "";
    }
    return text;
}

std::string link_target(const std::string& path) {
    char target[last_write_path_size];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) {
        return "";
    }
    // readlink adds no terminator, so the string is built from the returned length.
    return std::string(target, static_cast<std::size_t>(n));
}

} // namespace b800::pc
