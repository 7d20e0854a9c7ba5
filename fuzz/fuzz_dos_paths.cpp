// The DOS path, directory and wildcard code: names and patterns from the input, on two drives
// mapped to scratch folders with a few entries (a link back up among them). Only reading
// requests and changes of directory are made, so the folders stay as they are.
#include <filesystem>

#include "b800/pc/dos.h"
#include "b800/pc/dos_wildcard_internal.h"
#include "fuzz/fuzz_support.h"

namespace {

const b800::pc::machine_config& drives() {
    namespace fs = std::filesystem;
    // The static runs the lambda on the first call only, so the folders are made once per process
    // and later inputs share the same configuration.
    static const b800::pc::machine_config config = [] {
        const fs::path root = b800::fuzz::scratch() / "drives";
        fs::create_directories(root / "c" / "ART" / "sub dir");
        fs::create_directories(root / "a" / "Docs");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before it is read.
        std::ofstream(root / "c" / "ART" / "LOGO.SCN") << "logo";
        std::ofstream(root / "c" / "readme.txt") << "text";
        std::ofstream(root / "c" / ".hidden") << "h";
        // The target is relative to the folder that holds the link, so `up` leads from ART back to
        // the drive's root and a path can go round through it repeatedly.
        fs::create_directory_symlink("..", root / "c" / "ART" / "up");
        b800::pc::machine_config c;
        c.drives = {{'A', (root / "a").string()}, {'C', (root / "c").string()}};
        return c;
    }();
    return config;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace b800;
    FuzzedDataProvider in(data, size);
    pc::start(drives());
    char cwd[256];
    // Each pass takes at least one byte for the operation number, so the loop ends. The name is
    // drawn before the switch, whether the operation uses it or not.
    while (in.remaining_bytes() > 0) {
        const auto op = in.ConsumeIntegralInRange<int>(0, 6);
        const std::string name = in.ConsumeRandomLengthString(300);
        switch (op) {
        case 0:
            dos_chdir(name.c_str());
            break;
        case 1:
            dos_host_path(name.c_str());
            dos_folder_on_current_path(name.c_str());
            break;
        case 2: {
            dos_find found;
            const auto mask = in.ConsumeIntegral<std::uint8_t>();
            // The first round starts the search and later ones continue it in the same `found`. It
            // stops at the first non-zero result or after 20 entries; the calls sit in the
            // condition, so the body is empty.
            for (int n = 0; n < 20 && (n == 0 ? dos_find_first(name.c_str(), mask, found)
                                              : dos_find_next(found)) == 0;
                 ++n) {
            }
            break;
        }
        case 3:
            if (dos_file* f = dos_fopen(name.c_str(), "rt")) {
                char line[64];
                while (dos_fgets(line, sizeof line, f) != nullptr) {
                }
                dos_fclose(f);
            }
            break;
        case 4:
            dos_set_drive(in.ConsumeIntegralInRange<int>(-1, 26));
            break;
        case 5:
            // The size is at least 1 and at most that of `cwd`, so the length passed never exceeds
            // the buffer.
            dos_get_cwd(in.ConsumeIntegralInRange<int>(0, 27), cwd,
                        in.ConsumeIntegralInRange<std::size_t>(1, sizeof cwd));
            break;
        default:
            pc::dos_wildcard_match(name, in.ConsumeRandomLengthString(40));
            break;
        }
    }
    return 0;
}
