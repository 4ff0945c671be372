/*
 * Gives a child process default signal handling and an empty blocked mask, either directly in the
 * child or through posix_spawn attributes.
 */
#include "platform/child_signals.h"

#include <signal.h>

namespace vedo {

void DefaultSignalsInChild() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig == SIGKILL || sig == SIGSTOP) continue;
        sigaction(sig, &action, nullptr);  // the C library's own signals refuse: no matter
    }
    // Ignored signals and the blocked mask survive exec, so both are reset.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

void DefaultSignalsForSpawn(posix_spawnattr_t& attributes, short flags) {
    sigset_t all, none;
    sigfillset(&all);
    // These two can be neither caught nor ignored, so they are left out.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(
        &attributes, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
}

}  // namespace vedo
