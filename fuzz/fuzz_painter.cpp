// The painter driven by keys from the input, on a drive mapped to a scratch folder that holds
// a page to load; what it saves stays in that folder.
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "painter/page_editor.h"

namespace {

const b800::pc::machine_config& drives() {
    namespace fs = std::filesystem;
    static const b800::pc::machine_config config = [] {
        const fs::path root = b800::fuzz::scratch() / "painter";
        fs::create_directories(root / "ART");
        std::ofstream(root / "ART" / "LOGO.SCN") << std::string(4000, '\x1e');
        std::ofstream(root / "short.scn") << "ab";
        // Pages kept when the painter dies go here, outside the drive, so none is offered.
        setenv("XDG_STATE_HOME", (b800::fuzz::scratch() / "state").c_str(), 1);
        b800::pc::machine_config c;
        c.drives = {{'C', root.string()}};
        return c;
    }();
    return config;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace b800;
    FuzzedDataProvider in(data, size);
    const std::vector<std::uint16_t> keys = fuzz::draw_keys(in, 400);
    fuzz::machine_with_keys(keys, drives());
    try {
        create_page(editor_options{});
    } catch (const fuzz::keys_used_up&) {
    }
    return 0;
}
