/*
 * Lets a timer and a cancellation race to finish one task. Whichever comes second finds the source
 * already completed, which is why both use the Try calls.
 */
#include "platform/async/delay.h"

#include <chrono>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/async/network_thread.h"

namespace Pelloran::Platform {

Task<> Delay(double seconds, CancellationToken cancellation) {
    TaskCompletionSource<> source;
    if (cancellation.IsCancellationRequested()) {
        source.TrySetCancelled();
        return source.GetTask();
    }
    auto& context = NetworkThread::Default().Context();
    auto timer = std::make_shared<boost::asio::steady_timer>(context);
    // Created empty because the timer's handler must capture it before Register can fill it. When
    // the handler is gone, so is the registration, and the token drops its callback.
    auto registration = std::make_shared<CancellationRegistration>();
    // Every use of the timer happens on the network thread, in posting order.
    boost::asio::post(context, [timer, source, registration, seconds] {
        timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds > 0 ? seconds : 0)));
        timer->async_wait([timer, source, registration](const boost::system::error_code& error) {
            if (error)
                source.TrySetCancelled();
            else
                source.TrySetResult();
        });
    });
    *registration = cancellation.Register([&context, timer, source] {
        source.TrySetCancelled();
        // The waiter is released at once, but the timer is cancelled by a post, which runs after
        // the one that starts it.
        boost::asio::post(context, [timer] { timer->cancel(); });
    });
    return source.GetTask();
}

} // namespace Pelloran::Platform
