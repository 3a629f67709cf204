#pragma once
// SIGINT and SIGTERM as a request to end a headless run between two frames, so that it ends
// through the exit sequence. A second signal ends the process at once; an interrupt that the
// shell ignores (a background job) stays ignored.

#include <signal.h>

namespace platform {

class ExitSignals {
public:
    // Catches both signals until destroyed, then gives them back their earlier handling.
    ExitSignals();
    ~ExitSignals();
    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

    // The signal caught, or 0.
    int received() const;

private:
    static constexpr int SIGNALS[2] = {SIGINT, SIGTERM};
    struct sigaction previous_[2];
};

}  // namespace platform
