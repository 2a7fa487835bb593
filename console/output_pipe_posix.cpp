// Whether the reader of an output pipe has gone, on POSIX: poll(2) reports POLLERR for it.
#include <poll.h>
#include <sys/stat.h>

#include "console/output_pipe.hpp"

namespace console {

// A terminal, a file or /dev/null is never asked: poll says nothing useful
// of them, and a hung-up terminal ends the program by SIGHUP anyway.
bool readerGone(int fd) noexcept {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
        return false;
    pollfd state{fd, 0, 0};
    return ::poll(&state, 1, 0) == 1 && (state.revents & POLLERR) != 0;
}

}  // namespace console
