#pragma once
// Host entries that are not files, for the tests of what a save or a conversion refuses.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace b800::test {

// A listening socket's entry at `path`, bound from inside its folder so that a long scratch
// path fits the address. The descriptor, or -1.
inline int make_socket(const std::filesystem::path& path) {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.filename().string();
    if (sock < 0 || name.size() >= sizeof address.sun_path) {
        return -1;
    }
    name.copy(address.sun_path, name.size());
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(path.parent_path());
    const int bound = ::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    std::filesystem::current_path(before);
    if (bound != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

} // namespace b800::test
