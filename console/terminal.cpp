#include "console/terminal.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
namespace console {
Terminal::~Terminal() {
    if (fd_ >= 0) ::close(fd_);
}
int Terminal::descriptor() {
    if (!opened_) {
        opened_ = true;
        fd_ = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    }
    return fd_;
}
int Terminal::readKey() {
    std::fflush(stdout);
    const int fd = descriptor();
    if (fd < 0) return -1;
    termios saved{};
    tcgetattr(fd, &saved);
    termios raw = saved;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG);
    tcsetattr(fd, TCSANOW, &raw);
    unsigned char c = 0;
    const ssize_t got = ::read(fd, &c, 1);
    tcsetattr(fd, TCSANOW, &saved);
    return got == 1 ? c : -1;
}
void Terminal::clearScreen() {
    std::fflush(stdout);
    const int fd = descriptor();
    if (fd >= 0) (void)!::write(fd, "\x1b[H\x1b[2J", 7);
}
}  // namespace console
