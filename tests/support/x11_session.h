#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace oplix::e2e {

// A child process with arguments (no shell) and extra environment variables.
inline pid_t Spawn(const std::vector<std::string>& command,
                   const std::map<std::string, std::string>& environment, int outFd = -1) {
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // no X server or program outlives a crashed test
    for (const auto& [name, value] : environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    if (outFd >= 0) {
        dup2(outFd, 1);
    }
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

inline int WaitFor(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A virtual X screen for the length of a test, 1024 x 768 unless asked otherwise, and the mouse
// and keyboard on it.
class X11Session {
public:
    explicit X11Session(int width = 1024, int height = 768) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            return;
        }
        // -noreset: a server resets when its last client goes, and a program a test kills may
        // be the last one; one started right after it would find no server to connect to.
        server_ = Spawn({OPLIX_XVFB_PATH, "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                         std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                         "tcp", "-noreset"},
                        {});
        close(pipeFds[1]);
        // The server writes its display number and a line feed once it accepts clients.
        std::string number;
        char digit = 0;
        while (read(pipeFds[0], &digit, 1) == 1 && digit != '\n') {
            number.push_back(digit);
        }
        close(pipeFds[0]);
        if (!number.empty()) {
            display_ = ":" + number;
        }
    }
    ~X11Session() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            WaitFor(server_);
        }
    }
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool IsRunning() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }

    // A left click at a point of the screen, as a pupil's hand would make it.
    void Click(int x, int y) const {
        Tool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
        Pause(80);
        Tool({"click", "1"});
        Pause(350);
    }
    void Type(const std::string& text) const { Tool({"type", "--delay", "20", text}); }
    void Key(const std::string& key) const { Tool({"key", key}); }

    // True once a shown window of the program has a title that begins with `title` (Qt adds
    // the program's name to a dialog's title), within the time given.
    bool WaitForWindow(const std::string& title, int milliseconds) const {
        for (int waited = 0; waited < milliseconds; waited += 100) {
            if (!WindowTitled(title).empty()) {
                return true;
            }
            Pause(100);
        }
        return false;
    }

    // Gives the keyboard to the shown window of the program whose title begins with `title`,
    // as a window manager would on activation, without any mouse event; false when no such
    // window is shown.
    bool FocusWindow(const std::string& title) const {
        const std::string window = WindowTitled(title);
        return !window.empty() && Tool({"windowfocus", "--sync", window}) == 0;
    }

#ifdef OPLIX_WINDOW_PROPERTY_SCRIPT
    // A property of the shown window titled `title` as x_window_property.py prints it (icon
    // sizes, or strings a line each); empty without one.
    std::string WindowProperty(const std::string& title, const std::string& property) const {
        const std::string window = WindowTitled(title);
        return window.empty() ? std::string()
                              : Run(OPLIX_SYSTEM_PYTHON_PATH,
                                    {OPLIX_WINDOW_PROPERTY_SCRIPT, window, property});
    }
#endif

    int Tool(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), OPLIX_XDOTOOL_PATH);
        const int quiet = open("/dev/null", O_WRONLY);
        const int code = WaitFor(Spawn(arguments, {{"DISPLAY", display_}}, quiet));
        close(quiet);
        return code;
    }

    // What xdotool prints.
    std::string Output(std::vector<std::string> arguments) const {
        return Run(OPLIX_XDOTOOL_PATH, std::move(arguments));
    }

private:
    // The id of the shown window of the program whose title begins with `title`, or empty.
    std::string WindowTitled(const std::string& title) const {
        std::istringstream windows(Output({"search", "--onlyvisible", "--class", "oplix"}));
        for (std::string window; windows >> window;) {
            if (Output({"getwindowname", window}).starts_with(title)) {
                return window;
            }
        }
        return {};
    }

    // What `program` prints, run on this screen.
    std::string Run(const std::string& program, std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), program);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            return {};
        }
        const pid_t child = Spawn(arguments, {{"DISPLAY", display_}}, pipeFds[1]);
        close(pipeFds[1]);
        std::string text;
        char buffer[256];
        for (ssize_t count; (count = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(count));
        }
        close(pipeFds[0]);
        WaitFor(child);
        return text;
    }

    pid_t server_ = -1;
    std::string display_;
};

}  // namespace oplix::e2e
