// Xvfb start-up and Xlib/XTest work on a window, shared by the headless run and the window tests.
#include "xsession.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Starts an Xvfb server as a child process and works on its windows as an X client. Construction
// ends with either a display name or an error text, and XClient connects to a display by such a
// name. wait_for_window turns a title into the window id that the other calls take for measuring,
// capturing, closing or sending input. Both input calls resolve their target once through aim and
// then repeat one_round.
Xvfb::Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "pipe failed";
        return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        error_ = "fork failed";
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        close(fds[0]);
        // The write end stays open across exec, so Xvfb can be told its descriptor by number.
        const std::string fd = std::to_string(fds[1]);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x700x24", "-nolisten",
               "tcp", "-noreset", static_cast<char *>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and it closes the pipe, which ends the parent's wait.
        _exit(127);
    }
    // While the parent held this end, a dead child would never show as end of file and the loop
    // below would run its full 30 seconds.
    close(fds[1]);
    pid_ = pid;
    // Xvfb writes the display number it chose once it accepts clients.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // Short waits let the deadline be checked again. The number may arrive in pieces, so
        // reading goes on until the newline.
        if (poll(&p, 1, 200) > 0) {
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    // pid_ is already set here, so the destructor still stops and reaps a child that reported
    // nothing.
    if (number.empty()) {
        error_ = "Xvfb did not report a display (is the xvfb package installed?)";
        return;
    }
    name_ = ":" + number;
}

Xvfb::~Xvfb() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

void Xvfb::kill_now() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        // Keeps the destructor from signalling a process id that the system may have reused after
        // the wait.
        pid_ = -1;
    }
}

namespace {

// Windows come and go while we look (SDL makes and drops helper windows): an error about one
// that is gone is not fatal, the call just fails.
int ignora_erro(Display *, XErrorEvent *) {
    return 0;
}

} // namespace

XClient::XClient(const std::string &display) {
    // The handler applies to the whole process, not just this connection. Xlib's default one would
    // exit on the first protocol error.
    XSetErrorHandler(ignora_erro);
    dpy_ = XOpenDisplay(display.c_str());
}

XClient::~XClient() {
    if (dpy_ != nullptr) XCloseDisplay(dpy_);
}

std::string XClient::title_of(Window w) {
    std::string title;
    const Atom net_wm_name = XInternAtom(dpy_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // The length is in 32-bit units, so at most 4096 bytes of title are read. A window without
    // this property leaves data null and falls through to the older WM_NAME.
    if (XGetWindowProperty(dpy_, w, net_wm_name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
        return title;
    }
    char *name = nullptr;
    if (XFetchName(dpy_, w, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

XWindowId XClient::wait_for_window(const std::string &title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        Window root_return = 0, parent = 0;
        Window *children = nullptr;
        unsigned int n = 0;
        // Looks only at direct children of the root, so a window reparented into a frame is not
        // found by its own title. A timeout of zero returns 0 without looking.
        if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root_return, &parent, &children, &n)) {
            Window found = 0;
            for (unsigned int i = 0; i < n && found == 0; i++) {
                XWindowAttributes attrs;
                if (XGetWindowAttributes(dpy_, children[i], &attrs) &&
                    attrs.map_state == IsViewable && title_of(children[i]) == title) {
                    // Remembered rather than returned at once, so that the child list is freed
                    // first.
                    found = children[i];
                }
            }
            if (children != nullptr) XFree(children);
            if (found != 0) return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

bool XClient::size_of(Window w, int &width, int &height) {
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(dpy_, w, &attrs)) return false;
    width = attrs.width;
    height = attrs.height;
    return true;
}

namespace {

// Shift that brings the top bit of a channel mask to bit 7.
int shift_of(unsigned long mask) {
    int top = 0;
    for (int b = 0; b < 32; b++) {
        if (mask & (1ul << b)) top = b;
    }
    return top - 7;
}

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    const int s = shift_of(mask);
    const unsigned long v = pixel & mask;
    // Narrow channels fill the high bits only: full blue under mask 0x1f becomes 0xf8, not 0xff.
    return static_cast<std::uint8_t>(s >= 0 ? v >> s : v << -s);
}

} // namespace

long XClient::event_masks(Window w) {
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy_, w, &a) == 0) return -1;
    // The union of the events selected by all clients on the window, not just this one.
    return a.all_event_masks;
}

Picture XClient::capture(Window w) {
    Picture picture;
    int width = 0, height = 0;
    if (!size_of(w, width, height)) return picture;
    XSync(dpy_, False);
    XImage *image = XGetImage(dpy_, w, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // Happens for example when the window is unmapped or partly off the screen; the caller gets an
    // empty picture.
    if (image == nullptr) return picture;
    picture.w = width;
    picture.h = height;
    picture.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const unsigned long p = XGetPixel(image, x, y);
            std::uint8_t *out = picture.at(x, y);
            out[0] = channel(p, image->red_mask);
            out[1] = channel(p, image->green_mask);
            out[2] = channel(p, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return picture;
}

bool XClient::request_close(Window w) {
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. The result says only that the request was sent, not that the window will close.
    const Status sent = XSendEvent(dpy_, w, False, NoEventMask, &ev);
    XFlush(dpy_);
    return sent != 0;
}

// Where input aimed at a window goes: its place on the root window and the keys to press.
struct Aim {
    // The non-zero sizes stay in place if the window cannot be measured, so the remainders in
    // one_round never divide by zero.
    int wx = 0, wy = 0, width = 600, height = 600;
    KeyCode keys[5] = {};
};

namespace {

// Key presses and releases, a pointer move and a click; `round` varies where and which button.
void one_round(Display *dpy, Window w, const Aim &a, int round, long &sent) {
    // Even rounds focus the window itself; odd rounds let the keys follow the pointer.
    XSetInputFocus(dpy, (round % 2) != 0 ? PointerRoot : w, RevertToPointerRoot, CurrentTime);
    for (KeyCode k : a.keys) {
        // Keycode 0 means the keyboard map has no key for that symbol.
        if (k == 0) continue;
        XTestFakeKeyEvent(dpy, k, True, CurrentTime);
        XTestFakeKeyEvent(dpy, k, False, CurrentTime);
        sent += 2;
    }
    // The move comes before the click so that the button lands at the new place. In a 600 by 600
    // window, round 20 gives offset 140, 460 and button 3.
    XTestFakeMotionEvent(dpy, -1, a.wx + (round * 37) % a.width, a.wy + (round * 53) % a.height,
                         CurrentTime);
    XTestFakeButtonEvent(dpy, 1 + round % 3, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1 + round % 3, False, CurrentTime);
    sent += 3;
}

} // namespace

Aim XClient::aim(Window w) {
    Aim a;
    size_of(w, a.width, a.height);
    Window child = 0;
    // XTest moves the pointer in root coordinates, so the window's origin is needed there. It is
    // taken once, and a window that moves later is not followed.
    XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &a.wx, &a.wy, &child);
    const KeySym syms[5] = {XK_Escape, XK_q, XK_space, XK_Left, XK_Return};
    for (int i = 0; i < 5; i++)
        a.keys[i] = XKeysymToKeycode(dpy_, syms[i]);
    return a;
}

long XClient::flood(Window w, const std::atomic<bool> &stop) {
    const Aim a = aim(w);
    long sent = 0;
    // Relaxed order is enough because the flag only ends the loop and guards no other data.
    for (int round = 0; !stop.load(std::memory_order_relaxed); round++) {
        one_round(dpy_, w, a, round, sent);
        // A round trip every few rounds: as fast as the server goes, never an unbounded backlog.
        if (round % 16 == 15) XSync(dpy_, False);
    }
    // Covers the rounds since the last sync, so the server has processed all the counted events on
    // return.
    XSync(dpy_, False);
    return sent;
}

void XClient::disturb(Window w, int rounds) {
    const Aim a = aim(w);
    long sent = 0;
    for (int i = 0; i < rounds; i++) {
        one_round(dpy_, w, a, i, sent);
        // Pushes each round out without waiting for the server; only the sync after the loop
        // waits.
        XFlush(dpy_);
    }
    XSync(dpy_, False);
}
