#pragma once
// Keeping a changed page when the painter dies, and offering it back at the next start.
//
// A page that differs from the one last loaded or saved is written, when the program dies (a
// page of 80 × 25 as a screen image, any other as binary text with a SAUCE record of its size),
// to "NAME.save" beside its file (PIC.SCN.save), or for a page without a name to
// "page-PID.scn.save" in the user's state folder ($XDG_STATE_HOME/b800, by default
// ~/.local/state/b800); a named page's kept file gets a link of that name in the state folder,
// so that the next start finds either. A page its own folder does not take goes to the state
// folder, and one the state folder does not take either to a file of a unique name in $TMPDIR,
// else /tmp. Standard error says where the page went, or for each place why not. The state
// folder and the kept files are the user's alone; a state folder or a kept file that is not the
// user's, is a symbolic link or may be written by others is neither used nor offered.
#include "painter/file_commands.h"
#include "painter/painter_page.h"

namespace b800 {

// While it lives, keep_page_now() keeps the page edited with `files`. An exception unwinding
// through it (a lost terminal) keeps the page there and then, before the page goes with the
// editor.
class recovery_watch {
  public:
    recovery_watch(const page_files& files, const painter_page& page);
    // Disarms the watch; while an exception unwinds, after keeping the page.
    ~recovery_watch();
    recovery_watch(const recovery_watch&) = delete;
    recovery_watch& operator=(const recovery_watch&) = delete;

    // Follows a change of the page's name; called before each key.
    void update();

  private:
    const page_files& files_;
    const painter_page& page_;
};

// Writes the watched page, if it has changed, to its recovery file and says where. Uses only
// async-signal-safe calls: for a signal handler, a sanitizer's report or an exit. Does
// anything at most once per watch.
void keep_page_now();

// For a page opened by name, offers what was kept of it beside its file; for a new page, the
// first page kept in the state folder; the question names the page, the kept file and its
// time. A kept file or state folder that may not be trusted is said so in a box instead. On
// YES it is loaded, with the name it had (none for a
// new page), counts as changed, and its kept file (and the link to it) is removed. A kept file
// that is neither a screen image of 4000 bytes nor binary text with its SAUCE record is said
// so and left; the page stays as it was.
void offer_kept_page(page_files& files, painter_page& page);

} // namespace b800
