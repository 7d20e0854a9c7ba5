// b800conv: converts text-mode pictures between the formats of the painter.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "conv/convert.h"
#include "conv/options.h"

namespace {
void say(const std::string& line) {
    std::fprintf(stderr, "b800conv: %s\n", line.c_str());
}
} // namespace

int main(int argc, char** argv) {
    using namespace b800::conv;
    // Past a file size limit a write fails with EFBIG, which is said, instead of killing the
    // program in the middle of a file.
    std::signal(SIGXFSZ, SIG_IGN);
    options opts;
    std::string error;
    if (!parse_options(argc, argv, opts, error)) {
        say(error + "; try 'b800conv --help'");
        return 2;
    }
    if (opts.help) {
        std::fputs(usage_text(), stdout);
        return 0;
    }
    if (opts.version) {
        std::puts("b800conv " B800_VERSION);
        return 0;
    }
    bool all_done = true;
    for (const std::string& in : opts.inputs) {
        std::vector<report> reports;
        bool done = false;
        if (!opts.batch()) {
            done = convert(opts, in, opts.output, reports);
        } else if (in == "-") {
            reports.push_back({"standard input", "has no name to name its output after"});
        } else {
            done = convert(
                opts, in,
                batch_output(in, opts.to.value_or(b800::formats::format::png), opts.output_dir),
                reports);
        }
        for (const report& r : reports) {
            say(r.file + ": " + r.text);
        }
        all_done = all_done && done;
    }
    return all_done ? 0 : 1;
}
