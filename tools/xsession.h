// A private Xvfb server and the few things done to a window in it: find, capture, close, disturb.
#ifndef QUELVANOS_TOOLS_XSESSION_H
#define QUELVANOS_TOOLS_XSESSION_H

#include "picture.h"

#include <atomic>
#include <chrono>
#include <string>

// Starts Xvfb on a free display number and stops it when destroyed.
class Xvfb {
  public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    bool ok() const { return pid_ > 0 && !name_.empty(); }
    const std::string &name() const { return name_; } // such as ":12"
    const std::string &error() const { return error_; }
    // Kills the server at once (SIGKILL), as a crashed or vanished display would go.
    void kill_now();

  private:
    int pid_ = -1;
    std::string name_;
    std::string error_;
};

// Xlib's own types stay out of this header: its macros (None, Bool, Status) clash with other code.
struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display
using XWindowId = unsigned long;
struct Aim;

// One client connection to a display.
class XClient {
  public:
    explicit XClient(const std::string &display);
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    bool ok() const { return dpy_ != nullptr; }

    // The viewable top-level window whose title is exactly `title`, or 0 after the timeout.
    XWindowId wait_for_window(const std::string &title, std::chrono::milliseconds timeout);
    std::string title_of(XWindowId w);
    bool size_of(XWindowId w, int &width, int &height);
    // The events some client of the display asks the window for (the union of all their masks);
    // -1 on failure.
    long event_masks(XWindowId w);
    // The window's contents as 8-bit RGB; empty on failure.
    Picture capture(XWindowId w);
    // A WM_DELETE_WINDOW client message, as a window manager's close button sends.
    bool request_close(XWindowId w);
    // Key presses, pointer motion, clicks and focus changes aimed at the window, through XTest.
    void disturb(XWindowId w, int rounds);
    // The same input as fast as the server takes it (each batch waits for the server to have
    // processed the one before), until `stop` is set; returns how many events it sent.
    long flood(XWindowId w, const std::atomic<bool> &stop);

  private:
    struct Aim aim(XWindowId w);
    _XDisplay *dpy_ = nullptr;
};

#endif
