#pragma once
// Replacing a host file so that nothing planted beside it is written through, and the file
// keeps what it was.
//
// The new contents go to a file no other name leads to: an unnamed file in the target's folder
// where the host has them, else one created under a unique name (TARGET.$$$XXXXXX) with
// O_EXCL and O_NOFOLLOW. It is readable by the user alone until it is complete; then it takes
// the target's permissions, owner (where the host permits) and extended attributes, and is
// renamed over the target in one step, so a reader sees the old file or the new one, whole.
// Only a regular file with a single link, or a name that does not exist, is replaced: a
// symbolic link, a file with other hard links, a folder, a device, a pipe or a socket is not.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace b800::pc {

// What a host path names, a last symbolic link not followed.
enum class host_entry { missing, file, linked_file, symlink, folder, device, pipe, socket };

// An entry that cannot be looked at (no access to its folder) counts as missing: the write
// then fails and says why.
host_entry host_entry_at(const std::string& path);

// True for what a replacement may take the place of: a missing name or a file of one link.
bool replaceable(host_entry entry);

// The host's errno for a replacement refused because of what is under the target's name:
// ELOOP a symbolic link, EMLINK other hard links, EISDIR a folder, EINVAL anything else.
int refusal_error(host_entry entry);

// The permissions the host gives a file created now: 0666 less the umask.
mode_t created_file_mode();

// The start of the names a replacement of `target` may have while it is written.
std::string replacement_prefix(const std::string& target);

class host_replacement {
  public:
    host_replacement() = default;
    ~host_replacement(); // discards an unfinished replacement
    host_replacement(const host_replacement&) = delete;
    host_replacement& operator=(const host_replacement&) = delete;

    // Creates the new file for the host path `target`, after removing what a killed replacement
    // of it left (the user's own files that no live writer holds). 0 or the host's errno.
    int begin(const std::string& target);
    // The new file, open for writing.
    int fd() const { return fd_; }
    // Gives the written file the target's permissions, owner and extended attributes (a new
    // name: 0666 less the umask) and puts it on the disk. 0 or the host's errno.
    int complete();
    // Renames the file over the target: 0, or the host's errno (refusal_error for a target
    // that may not be replaced); the target is then as it was.
    int put_in_place();
    // Puts the folder's entries on the disk, so that the rename survives a power cut.
    int sync_folder();
    // Closes the file and removes it, unless it is in place.
    void discard();

  private:
    void remove_leftovers();
    int link_name();
    bool still_ours() const;

    int fd_ = -1;
    int folder_ = -1;
    std::string target_; // the host path
    std::string base_;   // the target's name in its folder
    std::string name_;   // the file's own name in the folder while it has one
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace b800::pc
