// Command-line X helper for the headless run: wait for the window, save it as PNG, ask it to close.
#include "xsession.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Returns 2 so that a script can tell a malformed command line from an operation that failed,
// which exits with 1.
int usage() {
    std::fprintf(stderr, "usage: xwin wait TITLE SECONDS | shot WINDOW FILE.png | close WINDOW\n"
                         "(the display is taken from DISPLAY)\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) return usage();
    const char *display = std::getenv("DISPLAY");
    XClient x(display != nullptr ? display : "");
    if (!x.ok()) {
        std::fprintf(stderr, "xwin: cannot open display %s\n", display != nullptr ? display : "");
        return 1;
    }
    const std::string verb = argv[1];
    // A known verb with the wrong argument count matches no branch and ends at the final usage().
    if (verb == "wait" && argc == 4) {
        const XWindowId w =
            x.wait_for_window(argv[2], std::chrono::seconds(std::strtol(argv[3], nullptr, 10)));
        if (w == 0) {
            std::fprintf(stderr, "xwin: no window titled \"%s\" appeared\n", argv[2]);
            return 1;
        }
        // Only the id goes to stdout, messages go to stderr, so a script can capture it and pass
        // it to shot or close.
        std::printf("%lu\n", static_cast<unsigned long>(w));
        return 0;
    }
    if (argc < 3) return usage();
    // Base 0 takes the decimal that wait prints as well as hex: 0x1400003 gives 20971523. Text
    // with no leading number gives 0.
    const XWindowId w = std::strtoul(argv[2], nullptr, 0);
    if (verb == "shot" && argc == 4) {
        const Picture picture = x.capture(w);
        // An empty picture is a failed capture; testing it first keeps write_png from running on
        // it.
        if (picture.rgb.empty() || !write_png(argv[3], picture)) {
            std::fprintf(stderr, "xwin: could not save window %s to %s\n", argv[2], argv[3]);
            return 1;
        }
        return 0;
    }
    if (verb == "close" && argc == 3) return x.request_close(w) ? 0 : 1;
    return usage();
}
