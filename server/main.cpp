// pelloran-server: the game server for development and tests.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "server/host/server_host.h"

int main(int argc, char** argv) {
    using Pelloran::Server::Host::ServerOptions;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = ServerOptions::Parse(arguments);
    if (parsed.Help) {
        std::fputs(ServerOptions::Usage().data(), stdout);
        return 0;
    }
    // Bad arguments end with status 2 and a failing server with 1, so a caller can tell them
    // apart.
    if (!parsed.Options) {
        std::fprintf(stderr, "pelloran-server: %s\n%s", parsed.Error.c_str(), ServerOptions::Usage().data());
        return 2;
    }

    // Blocked before any thread starts, so that every thread leaves them to sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, a write to a connection the peer has closed returns an error instead
    // of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        Pelloran::Server::Host::ServerHost host(*parsed.Options);
        // One line a test fixture reads to learn the port.
        std::printf("pelloran-server listening on %s://%s:%u\n",
                    parsed.Options->TlsCertificate.empty() ? "http" : "https", parsed.Options->Address.c_str(),
                    static_cast<unsigned>(host.Port()));
        // A piped stdout is fully buffered, so without the flush the reader would get no port
        // while this thread waits below.
        std::fflush(stdout);
        if (parsed.Options->DevTokens)
            std::fputs("pelloran-server: development tokens are on: anyone on this machine can act as any player\n",
                       stderr);
        int signal = 0;
        // A blocked signal stays pending, so one that arrives during startup is still picked up
        // here. Stop then runs as ordinary code on the main thread, not in a signal handler.
        sigwait(&stopSignals, &signal);
        host.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pelloran-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
