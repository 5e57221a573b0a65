#pragma once

#include <memory>

namespace boost::asio {
class io_context;
}

namespace Pelloran::Platform {

// The one background thread of the platform: timers and sockets run on its Boost.Asio context and
// post their completions to the main thread. Started on first use, stopped at exit.
class NetworkThread {
public:
    static NetworkThread& Default();
    boost::asio::io_context& Context();
    // Ends the thread (the destructor does too); nothing queued on the context runs after it.
    void Stop();

    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;
    ~NetworkThread();

private:
    NetworkThread();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Pelloran::Platform
