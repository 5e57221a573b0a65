/*
 * Checks a web address and hands it to xdg-open in a child process. Open tests the address first,
 * then calls the replaceable launcher, or Spawn when none is set. A detached thread waits for the
 * child, so the caller does not block on it.
 */
#include "platform/device/web_page_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/base/log.h"

extern char** environ;

namespace Pelloran::Platform::Device {

namespace {

bool Spawn(const std::vector<std::string>& args) {
    // Borrows the strings' own buffers, so args must outlive the spawn call; the closing null
    // marks the end of the vector.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // xdg-open hands the page over and ends; it is reaped aside so that it leaves no zombie, without
    // touching the process's child-signal handling.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True says that the process was created; the page may still fail to open.
    return true;
}

WebPageOpener::Launcher& CurrentLauncher() {
    static WebPageOpener::Launcher launcher;
    return launcher;
}

// The prefix must be given in lower case, since only the text is folded before comparing.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool WebPageOpener::IsOpenableAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false; // no host
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Compared unsigned, because bytes from 0x80 up can be negative as plain char and would
        // then be refused as control characters.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool WebPageOpener::Open(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        Log::Warning("A web page address was refused: only http and https addresses are opened.");
        return false;
    }
    const std::vector<std::string> argv{"xdg-open", std::string(url)};
    const bool started = CurrentLauncher() ? CurrentLauncher()(argv) : Spawn(argv);
    if (!started) Log::Warning("The desktop's web browser could not be started.");
    return started;
}

void WebPageOpener::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

} // namespace Pelloran::Platform::Device
