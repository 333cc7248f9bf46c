// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures a program's start-up from outside, as a whole process on an X display (Linux and X11 only; a
// benchmark tool, not part of the program): the time from starting it until its top-level windows are
// shown, and its resident and private memory once it has settled. "Shown" means mapped and drawn into:
// the probe watches the display for new top-level windows, asks the DAMAGE extension to report drawing
// into each, and stops the clock when the given number of windows have been drawn into after they were
// mapped. So the program needs no hook of its own, and any program is measured the same way.
//
//   startup_probe [--windows N] [--settle-ms MS] [--timeout-ms MS] -- PROGRAM [ARGUMENTS...]
//
// Prints one line: milliseconds until shown, then in KiB after settling: VmRSS, VmHWM, private memory
// (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup: the pages no other process maps) and the
// written part of it (Private_Dirty: heap, stacks, relocated data). Exits non-zero when the program ends
// early or is not shown in time.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Options
{
    int windows = 2;
    int settleMs = 1000;
    int timeoutMs = 60000;
    std::vector<char *> command;
};

bool parse(int argc, char **argv, Options &options)
{
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return false;
        const int value = std::atoi(argv[++i]);
        if (flag == "--windows")
            options.windows = value;
        else if (flag == "--settle-ms")
            options.settleMs = value;
        else if (flag == "--timeout-ms")
            options.timeoutMs = value;
        else
            return false;
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return options.command.size() > 1 && options.windows > 0;
}

// One value in KiB of a /proc/PID file of "Key: value kB" lines (status, smaps_rollup), or -1.
long procKib(pid_t pid, const char *file, const std::string &key)
{
    std::ifstream values("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(values, line)) {
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::atol(line.c_str() + key.size() + 1);
    }
    return -1;
}

struct Window
{
    xcb_damage_damage_t damage = 0;
    bool mapped = false;
    bool drawn = false;
};

class Display
{
public:
    bool open()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return error("cannot open the X display");
        if (!xcb_get_extension_data(m_connection, &xcb_damage_id)->present)
            return error("the X server has no DAMAGE extension");
        auto *version = xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr);
        std::free(version);
        m_damageEvent = xcb_get_extension_data(m_connection, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        // A round trip, so the server watches the root before the program starts.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        return true;
    }

    ~Display()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    int fd() const { return xcb_get_file_descriptor(m_connection); }

    // Handles every queued event; returns how many top-level windows have been drawn into while mapped.
    int handleEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            handle(event);
            std::free(event);
        }
        xcb_flush(m_connection);
        int drawn = 0;
        for (const auto &[id, window] : m_windows)
            drawn += window.drawn ? 1 : 0;
        return drawn;
    }

    bool broken() const { return xcb_connection_has_error(m_connection) != 0; }

private:
    bool error(const char *message)
    {
        std::fprintf(stderr, "startup_probe: %s\n", message);
        return false;
    }

    void handle(const xcb_generic_event_t *event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            if (created->parent != m_root || created->override_redirect)
                return;
            // Watched from creation on, so the first drawing after mapping cannot be missed.
            Window &window = m_windows[created->window];
            window.damage = xcb_generate_id(m_connection);
            xcb_damage_create(m_connection, window.damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *mapped = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if (auto found = m_windows.find(mapped->window); found != m_windows.end())
                found->second.mapped = true;
        } else if (type == XCB_DESTROY_NOTIFY) {
            m_windows.erase(reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window);
        } else if (type == m_damageEvent) {
            const auto *damaged = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
            auto found = m_windows.find(damaged->drawable);
            if (found == m_windows.end())
                return;
            // Clear the damage, so drawing that comes later (after mapping) is reported again.
            xcb_damage_subtract(m_connection, damaged->damage, XCB_NONE, XCB_NONE);
            if (found->second.mapped)
                found->second.drawn = true;
        }
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    std::map<xcb_window_t, Window> m_windows;
};

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: startup_probe [--windows N] [--settle-ms MS] [--timeout-ms MS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display display;
    if (!display.open())
        return 1;

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        execvp(options.command[0], options.command.data());
        std::perror("startup_probe: exec");
        _exit(127);
    }

    auto stop = [pid] {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    };
    auto elapsedMs = [&start] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };

    double shownMs = -1;
    while (shownMs < 0) {
        pollfd watched{display.fd(), POLLIN, 0};
        poll(&watched, 1, 10);
        if (display.handleEvents() >= options.windows) {
            shownMs = elapsedMs();
            break;
        }
        int status = 0;
        if (display.broken() || waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: %s ended before it showed %d windows\n", options.command[0],
                         options.windows);
            return 1;
        }
        if (elapsedMs() > options.timeoutMs) {
            std::fprintf(stderr, "startup_probe: %s showed no %d windows in %d ms\n", options.command[0],
                         options.windows, options.timeoutMs);
            stop();
            return 1;
        }
    }

    // Memory once the program has done what it does after showing its windows.
    const Clock::time_point settled = Clock::now() + std::chrono::milliseconds(options.settleMs);
    while (Clock::now() < settled) {
        pollfd watched{display.fd(), POLLIN, 0};
        poll(&watched, 1, 10);
        display.handleEvents();
    }
    const long rss = procKib(pid, "status", "VmRSS");
    const long peak = procKib(pid, "status", "VmHWM");
    const long privateClean = procKib(pid, "smaps_rollup", "Private_Clean");
    const long privateDirty = procKib(pid, "smaps_rollup", "Private_Dirty");
    stop();
    if (rss < 0 || privateClean < 0 || privateDirty < 0) {
        std::fprintf(stderr, "startup_probe: cannot read the memory of %s\n", options.command[0]);
        return 1;
    }
    std::printf("%.1f %ld %ld %ld %ld\n", shownMs, rss, peak, privateClean + privateDirty, privateDirty);
    return 0;
}
