/*
 * Stores the number of a caught SIGINT or SIGTERM for the run loop to poll, and restores the
 * earlier handlers on destruction.
 */
#include "platform/headless/ExitSignals.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t caught = 0;

void onSignal(int signal) { caught = signal; }

}  // namespace

ExitSignals::ExitSignals() {
    caught = 0;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    // The default action returns once the handler is entered, so repeating the same signal kills
    // the process.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) {
        // Saved before the skip below, because the destructor restores both entries.
        sigaction(SIGNALS[i], nullptr, &previous_[i]);
        if (SIGNALS[i] == SIGINT && previous_[i].sa_handler == SIG_IGN) continue;
        sigaction(SIGNALS[i], &action, nullptr);
    }
}

ExitSignals::~ExitSignals() {
    for (int i = 0; i < 2; ++i) sigaction(SIGNALS[i], &previous_[i], nullptr);
}

int ExitSignals::received() const { return caught; }

}  // namespace platform
