#pragma once
// A disk of its own for the tests that cut the power under a change: an
// ext4 file system in an image file, mounted on a loop device, whose power
// is cut the way file-system test suites cut it (shut down at once, its log
// not flushed: what was not flushed to disk is lost, as after a power cut),
// then mounted again, which replays what its log holds. Needs root and loop
// devices: where either is missing, `motivo()` says why and the test skips.

#include <cerrno>
#include <fcntl.h>
#include <linux/types.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace prova {

class DiscoExt4 {
public:
    // The image and the mount point go in `cartella` (a temporary folder);
    // the file system is made and mounted.
    explicit DiscoExt4(const std::string& cartella)
        : immagine_(cartella + "/disco.img"), radice_(cartella + "/disco") {
        if (geteuid() != 0) {
            motivo_ = "needs root, to mount a file system image";
            return;
        }
        ::mkdir(radice_.c_str(), 0755);
        const int fd = ::open(immagine_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool fatta = fd >= 0 && ftruncate(fd, 32 << 20) == 0;
        if (fd >= 0) ::close(fd);
        if (!fatta || esegui({"mkfs.ext4", "-q", "-F", immagine_}) != 0) {
            motivo_ = "mkfs.ext4 cannot make a file system image here";
            return;
        }
        if (!monta()) motivo_ = "no loop device to mount a file system image on";
    }
    ~DiscoExt4() { smonta(); }
    DiscoExt4(const DiscoExt4&) = delete;
    DiscoExt4& operator=(const DiscoExt4&) = delete;

    // "" when the disk is there; else why it is not.
    const std::string& motivo() const { return motivo_; }
    // Where it is mounted.
    const std::string& radice() const { return radice_; }

    // A loop device of its own each time, attached and detached here (never
    // one the mount would find already attached to the image).
    bool monta() {
        if (montato_) return true;
        std::string dispositivo;
        if (esegui({"losetup", "--find", "--show", immagine_}, &dispositivo) != 0) return false;
        while (!dispositivo.empty() && (dispositivo.back() == '\n' || dispositivo.back() == ' '))
            dispositivo.pop_back();
        if (dispositivo.rfind("/dev/", 0) != 0) return false;
        if (esegui({"mount", "-t", "ext4", dispositivo, radice_}) != 0) {
            esegui({"losetup", "-d", dispositivo});
            return false;
        }
        dispositivo_ = dispositivo;
        montato_ = true;
        return true;
    }
    // Unmounted whole, or not at all: a file system still in use stays (the
    // test then fails there, rather than on a disk half gone).
    bool smonta() {
        if (!montato_) return true;
        for (int prova = 0; prova < 50 && montato_; ++prova) {
            montato_ = esegui({"umount", radice_}) != 0;
            if (montato_) usleep(100000);
        }
        if (montato_) return false;
        esegui({"losetup", "-d", dispositivo_});
        dispositivo_.clear();
        return true;
    }
    // Cuts the power: from now on nothing more reaches the disk, and what
    // had not was lost. Any thread may call it.
    bool taglia() {
        const int fd = ::open(radice_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        // FS_IOC_SHUTDOWN, without flushing the log (FS_SHUTDOWN_FLAGS_NOLOGFLUSH).
        __u32 come = 2;
        const bool fatto = ioctl(fd, _IOR('X', 125, __u32), &come) == 0;
        ::close(fd);
        return fatto;
    }
    // The power back: unmounted and mounted again, as the next start finds
    // the disk.
    bool riaccendi() { return smonta() && monta(); }
    // Flushes the whole disk, as a state set up before a cut must be.
    bool sincronizza() {
        const int fd = ::open(radice_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool fatto = syncfs(fd) == 0;
        ::close(fd);
        return fatto;
    }

private:
    // Runs a program with its arguments (no shell), its output dropped or
    // kept in `uscita`: its exit code, -1 when it could not run.
    static int esegui(const std::vector<std::string>& argomenti, std::string* uscita = nullptr) {
        int tubo[2] = {-1, -1};
        if (uscita != nullptr && pipe2(tubo, O_CLOEXEC) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            const int nulla = ::open("/dev/null", O_WRONLY);
            if (nulla >= 0) {
                dup2(uscita != nullptr ? tubo[1] : nulla, 1);
                dup2(nulla, 2);
            }
            std::vector<char*> argv;
            for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            // A search path without the administrator's programs.
            for (const char* cartella : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"})
                execv((cartella + argomenti[0]).c_str(), argv.data());
            _exit(127);
        }
        if (uscita != nullptr) {
            ::close(tubo[1]);
            char buffer[256];
            ssize_t n;
            while ((n = ::read(tubo[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
                if (n > 0) uscita->append(buffer, static_cast<std::size_t>(n));
            ::close(tubo[0]);
        }
        if (pid < 0) return -1;
        int stato = 0;
        while (waitpid(pid, &stato, 0) < 0)
            if (errno != EINTR) return -1;
        return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    }

    std::string immagine_;
    std::string radice_;
    std::string motivo_;
    std::string dispositivo_;
    bool montato_ = false;
};

}  // namespace prova
