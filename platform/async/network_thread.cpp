#include "platform/async/network_thread.h"

#include <exception>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "platform/async/main_thread.h"
#include "platform/base/log.h"

namespace Pelloran::Platform {

struct NetworkThread::Impl {
    boost::asio::io_context context{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{context.get_executor()};
    std::thread thread;
};

NetworkThread& NetworkThread::Default() {
    static NetworkThread instance;
    return instance;
}

NetworkThread::NetworkThread() : impl_(std::make_unique<Impl>()) {
    // Built first, the main-thread queue is destroyed after this thread at exit, so completions that the
    // context's last handlers make as it goes still have a queue to land in.
    MainThreadQueue::Default();
    impl_->thread = std::thread([impl = impl_.get()] {
        for (;;) {
            try {
                impl->context.run();
                return;
            } catch (const std::exception& error) {
                // A handler that throws must not end the thread that every socket needs.
                Log::Exception(error);
            }
        }
    });
}

NetworkThread::~NetworkThread() { Stop(); }

void NetworkThread::Stop() {
    impl_->work.reset();
    impl_->context.stop();
    if (!impl_->thread.joinable()) return;
    // A handler that ends the program from the thread itself cannot wait for it.
    if (impl_->thread.get_id() == std::this_thread::get_id())
        impl_->thread.detach();
    else
        impl_->thread.join();
}

boost::asio::io_context& NetworkThread::Context() { return impl_->context; }

} // namespace Pelloran::Platform
