// Internal to console/: the terminal's settings put back when a signal ends or stops a key read.
#pragma once

#include <termios.h>

namespace console {

// For the lifetime of the object, while a key read has the terminal in raw
// mode: a signal that ends the program first puts `saved` back (and erases
// a transient line, if one is shown) and the program then ends by that
// signal, so its parent sees why; a signal that stops the program puts
// `saved` back before the stop and `raw` again once the program goes on,
// until readEnded. Signals that whoever started the program ignores stay
// ignored. One at a time.
class RawSettingsGuard {
public:
    RawSettingsGuard(int fd, const termios& saved, const termios& raw) noexcept;
    RawSettingsGuard(const RawSettingsGuard&) = delete;
    RawSettingsGuard& operator=(const RawSettingsGuard&) = delete;
    ~RawSettingsGuard();

    // The read is over: a continue no longer brings raw mode back. Called
    // before the settings are put back for good.
    void readEnded() noexcept;
};

}  // namespace console
