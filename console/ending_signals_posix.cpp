// The handlers of the signals that end or stop the program, and what they undo first (POSIX).
//
// Written by a handler: the terminal's settings from before a key read, with
// tcsetattr; "\r ESC [ K" (back to column 0, erase to the end of the line)
// on the terminal of a transient line. Nothing else happens in a handler but
// putting the signal's default action back and raising it again.
#include "console/ending_signals_posix.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <string_view>

#include "console/ending_signals.hpp"

namespace console {
namespace {

// What a handler undoes. A handler is given no pointer to any object, so
// this has to live at file scope, the one place where the program keeps
// state outside its objects. The settings are written only while gRawOn is
// 0, and a fence orders them before it is set.
int gRawFd = -1;
termios gSavedSettings{};
termios gRawSettings{};
// Whether the settings have been changed and are to be put back by an
// ending signal: from before raw mode until the settings are back.
volatile std::sig_atomic_t gRawOn = 0;
// Whether the key read still wants raw mode: cleared before the settings are
// put back for good, so that a stop and continue at that moment does not
// bring raw mode back after the read has ended.
volatile std::sig_atomic_t gRawWanted = 0;
// The terminal on which a transient line is shown, or -1.
volatile std::sig_atomic_t gLineFd = -1;

constexpr std::string_view kEraseLine = "\r\x1b[K";

// Async-signal-safe from here to the handlers' end.
void applySettings(const termios& settings) noexcept {
    while (::tcsetattr(gRawFd, TCSANOW, &settings) == -1 && errno == EINTR) {
    }
}

// False only when the terminal is known to belong to another process group:
// a job in the background must leave the settings to the foreground job.
bool ownsTerminal() noexcept {
    const pid_t foreground = ::tcgetpgrp(gRawFd);
    return foreground == -1 || foreground == ::getpgrp();
}

void eraseLine(int fd) noexcept {
    std::string_view left = kEraseLine;
    while (!left.empty()) {
        const ssize_t put = ::write(fd, left.data(), left.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        left.remove_prefix(static_cast<std::size_t>(put));
    }
}

void setDefaultAction(int signal, struct sigaction* previous) noexcept {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, previous);
}

// Undoes what is to be undone, then lets the signal do what it would have
// done, so the parent sees death by that signal. A crash signal raised by a
// fault strikes again at the faulting instruction, now with its default action.
void undoAndEnd(int signal) {
    if (gRawOn != 0 && ownsTerminal()) applySettings(gSavedSettings);
    if (const int fd = gLineFd; fd >= 0) eraseLine(fd);
    setDefaultAction(signal, nullptr);
    // Blocked while the handler runs; delivered, with its default action, on return.
    ::raise(signal);
}

// Puts the settings back and stops as the default action would; once
// continued, takes this handler back and raw mode again. In a process group
// that no shell controls (an orphaned one) the kernel discards the stop and
// the read simply goes on; raw mode comes back here then, as it does when
// SIGCONT is ignored and its own handler is not installed.
void restoreAndStop(int signal) {
    const int savedErrno = errno;
    if (ownsTerminal()) applySettings(gSavedSettings);
    struct sigaction ours {};
    setDefaultAction(signal, &ours);
    ::raise(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the stop happens here
    ::sigprocmask(SIG_BLOCK, &only, nullptr);
    ::sigaction(signal, &ours, nullptr);
    if (gRawWanted != 0 && ownsTerminal()) applySettings(gRawSettings);
    errno = savedErrno;
}

// Continued after a stop that was not ours (SIGSTOP), possibly after a shell
// changed the settings meanwhile: raw mode again, if the terminal is ours.
void reapplyRaw(int) {
    const int savedErrno = errno;
    if (gRawWanted != 0 && ownsTerminal()) applySettings(gRawSettings);
    errno = savedErrno;
}

// Every signal whose default action ends the process (POSIX's and Linux's
// own), the crash signals among them; SIGKILL cannot be caught. The
// real-time signals, which end it too, follow at run time.
constexpr auto kEndingSignals = std::to_array<int>({
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
});

// Signals whose default action stops the program, as job control does.
constexpr std::array kStopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};

template <class Visit>
void forEachEndingSignal(Visit visit) noexcept {
    for (const int signal : kEndingSignals) visit(signal);
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) visit(signal);
#endif
}

// Our handlers in place of the dispositions found, which come back
// afterwards; by signal number. A signal that whoever started us ignores
// (nohup, say) stays ignored. Every handler blocks every other signal while
// it runs, so that one of them never sees the settings half put back by
// another; a stop handler thus leaves SIGCONT blocked and takes raw mode
// back itself.
class Dispositions {
public:
    void install(int signal, void (*handler)(int)) noexcept {
        if (signal <= 0 || signal >= NSIG) return;
        const auto at = static_cast<std::size_t>(signal);
        if (::sigaction(signal, nullptr, &previous_[at]) != 0) return;
        if (previous_[at].sa_handler == SIG_IGN) return;
        struct sigaction ours {};
        sigfillset(&ours.sa_mask);
        ours.sa_handler = handler;
        installed_[at] = ::sigaction(signal, &ours, nullptr) == 0;
    }
    void restoreAll() noexcept {
        for (std::size_t signal = 0; signal < installed_.size(); ++signal) {
            if (installed_[signal])
                ::sigaction(static_cast<int>(signal), &previous_[signal], nullptr);
            installed_[signal] = false;
        }
    }

private:
    std::array<struct sigaction, NSIG> previous_{};
    std::array<bool, NSIG> installed_{};
};

// The dispositions belong to the process, not to an object, and so does the
// record of what ours replaced. The ending handlers stay while anything is
// to be undone: a key read, a transient line, or both.
Dispositions gEnding;
Dispositions gJobControl;
int gEndingUsers = 0;

void holdEndingHandlers() noexcept {
    if (gEndingUsers++ > 0) return;
    forEachEndingSignal([](int signal) { gEnding.install(signal, undoAndEnd); });
}

void releaseEndingHandlers() noexcept {
    if (--gEndingUsers == 0) gEnding.restoreAll();
}

}  // namespace

RawSettingsGuard::RawSettingsGuard(int fd, const termios& saved, const termios& raw) noexcept {
    gRawFd = fd;
    gSavedSettings = saved;
    gRawSettings = raw;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gRawWanted = 1;
    gRawOn = 1;
    holdEndingHandlers();
    for (const int signal : kStopSignals) gJobControl.install(signal, restoreAndStop);
    gJobControl.install(SIGCONT, reapplyRaw);
}

void RawSettingsGuard::readEnded() noexcept {
    gRawWanted = 0;
}

RawSettingsGuard::~RawSettingsGuard() {
    gRawWanted = 0;
    gRawOn = 0;
    gJobControl.restoreAll();
    releaseEndingHandlers();
}

TransientLine::TransientLine(int fd) noexcept : usable_(true) {
    gLineFd = fd;
    holdEndingHandlers();
}

TransientLine::~TransientLine() {
    gLineFd = -1;
    releaseEndingHandlers();
}

}  // namespace console
