#include "platform/os/FileRegolari.h"

#include "platform/os/Sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

bool eFileRegolareProprio(const std::string& percorso) {
    struct stat st;
    return lstat(percorsoNativo(percorso).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool eFileRegolare(const std::string& percorso) {
    struct stat st;
    return stat(percorsoNativo(percorso).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool togliEsecuzione(const std::string& percorso) {
    // Opened without following a link and without waiting on a FIFO, then
    // changed through the descriptor: the file checked is the file changed.
    const int fd = ::open(percorsoNativo(percorso).c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool fatto = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (fatto && (st.st_mode & 0111) != 0)
        fatto = fchmod(fd, st.st_mode & 07666 & ~static_cast<mode_t>(0111)) == 0;
    ::close(fd);
    return fatto;
}

}  // namespace os
