/*
 * Reaps child processes by polling: the destructor and waitForAll both repeat collect until the
 * list is empty, and turn to SIGKILL once stopGrace has passed. Only waitForAll heeds end signals.
 */
#include "cli/render/ending_ray_tracers.h"

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace torvex::cli {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

}  // namespace

void EndingRayTracers::collect() {
    std::erase_if(ending_, [](const Ending& tracer) {
        int status = 0;
        // Zero means still running. The pid or an error drops the entry, so whenEnded runs once
        // per tracer and a child that is already gone is not waited for.
        if (::waitpid(tracer.pid, &status, WNOHANG) == 0) {
            return false;
        }
        tracer.whenEnded();
        return true;
    });
}

EndingRayTracers::~EndingRayTracers() {
    const Clock::time_point started = Clock::now();
    for (collect(); !ending_.empty(); collect()) {
        if (Clock::now() - started > stopGrace) {
            for (const Ending& tracer : ending_) {
                ::kill(tracer.pid, SIGKILL);
            }
        }
        std::this_thread::sleep_for(10ms);
    }
}

void EndingRayTracers::waitForAll(SignalWatch& signals) {
    int requestsSeen = 0;
    const Clock::time_point started = Clock::now();
    for (collect(); !ending_.empty(); collect()) {
        signals.wait(longestWait);
        const bool late = Clock::now() - started > stopGrace;
        // requestsSeen lets each new request signal the tracers once: SIGTERM for the first,
        // SIGKILL from the second on.
        if (const int requests = signals.endRequests(); requests > requestsSeen || late) {
            for (const Ending& tracer : ending_) {
                ::kill(tracer.pid, requests > 1 || late ? SIGKILL : SIGTERM);
            }
            requestsSeen = requests;
        }
    }
}

}  // namespace torvex::cli
