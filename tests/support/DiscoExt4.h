#pragma once
// A small ext4 file system in a file of the test's own, on a loop device,
// mounted in a mount namespace of the test process's own, whose power can
// be cut: shut down without flushing its log, as file-system test suites
// cut the power, then mounted again, which replays the log. Mounted with a
// log commit far away (ten minutes), so that nothing reaches the disk in
// between but what a program flushes: what a cut leaves is what the program
// made durable, not what the system happened to write on its own.
//
// It needs the superuser, loop devices and mkfs.ext4; where any is missing
// `motivo` says why, for the test to report itself skipped.

#include "support/AvvioDesktop.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#ifndef FS_IOC_SHUTDOWN
#define FS_IOC_SHUTDOWN _IOR('X', 125, std::uint32_t)
#endif
#ifndef FS_SHUTDOWN_FLAGS_NOLOGFLUSH
#define FS_SHUTDOWN_FLAGS_NOLOGFLUSH 0x2
#endif

namespace prova {

// Gives this process a mount namespace of its own, where nothing it mounts
// is seen outside nor outlives it: "" when done, else why not.
inline std::string spazioDiMontaggioProprio() {
    if (geteuid() != 0) return "power cuts need the superuser (they mount an ext4 image on a loop device)";
    if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mounts cannot be made private: ") + std::strerror(errno);
    return "";
}

// Cuts the power of the file system mounted at `punto`: from now on nothing
// reaches its disk, and what its log had not written is lost.
inline bool togliCorrente(const std::string& punto) {
    const int fd = ::open(punto.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    std::uint32_t modo = FS_SHUTDOWN_FLAGS_NOLOGFLUSH;
    const bool fatto = ioctl(fd, FS_IOC_SHUTDOWN, &modo) == 0;
    ::close(fd);
    return fatto;
}

class DiscoExt4 {
public:
    // The image at `immagine` (made, of `mebibyte` MiB), mounted at `punto`.
    DiscoExt4(std::string immagine, std::string punto, int mebibyte = 32)
        : immagine_(std::move(immagine)), punto_(std::move(punto)), mebibyte_(mebibyte) {}
    ~DiscoExt4() { smonta(); }
    DiscoExt4(const DiscoExt4&) = delete;
    DiscoExt4& operator=(const DiscoExt4&) = delete;

    // Makes the file system and mounts it; false with the reason in motivo().
    bool crea() {
        namespace fs = std::filesystem;
        const std::string mkfs = nelPercorso("mkfs.ext4").empty() ? std::string("/sbin/mkfs.ext4")
                                                                 : nelPercorso("mkfs.ext4");
        if (access(mkfs.c_str(), X_OK) != 0) return rifiuta("mkfs.ext4 is not installed (e2fsprogs)");
        if (access("/dev/loop-control", R_OK | W_OK) != 0) return rifiuta("this machine has no loop devices");
        std::error_code e;
        fs::create_directories(punto_, e);
        {
            const int fd = ::open(immagine_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0 || ftruncate(fd, static_cast<off_t>(mebibyte_) << 20) != 0) {
                if (fd >= 0) ::close(fd);
                return rifiuta("cannot make the image " + immagine_);
            }
            ::close(fd);
        }
        if (!esegui({mkfs, "-q", "-F", "-m", "0", "-E", "nodiscard", immagine_}))
            return rifiuta("mkfs.ext4 failed on " + immagine_);
        return monta();
    }

    // Mounts the image again (its log replayed): after a power cut, or to
    // read what a clean unmount left.
    bool monta() {
        if (montato_) return true;
        std::string dispositivo;
        if (!collega(dispositivo)) return false;
        if (mount(dispositivo.c_str(), punto_.c_str(), "ext4", 0, "commit=600") != 0) {
            const std::string e = std::strerror(errno);
            scollega();
            return rifiuta("cannot mount " + dispositivo + " at " + punto_ + ": " + e);
        }
        // The mount holds the device now, which goes with its last unmount.
        scollega();
        montato_ = true;
        return true;
    }

    // Unmounts it; after a power cut this is all that is left to do.
    bool smonta() {
        if (!montato_) return true;
        for (int prova = 0; prova < 100; ++prova) {
            if (umount2(punto_.c_str(), 0) == 0) {
                montato_ = false;
                return true;
            }
            if (errno != EBUSY) break;
            usleep(20000);
        }
        motivo_ = "cannot unmount " + punto_ + ": " + std::strerror(errno);
        return false;
    }

    // A copy of the image as it is now (unmounted first, so that it is
    // whole), to start again from; and the image put back from it.
    bool salvaCopia(const std::string& copia) {
        namespace fs = std::filesystem;
        std::error_code e;
        return smonta() && fs::copy_file(immagine_, copia, fs::copy_options::overwrite_existing, e) && monta();
    }
    bool rimettiCopia(const std::string& copia) {
        namespace fs = std::filesystem;
        std::error_code e;
        return smonta() && fs::copy_file(copia, immagine_, fs::copy_options::overwrite_existing, e) && monta();
    }

    // The power cut and the next power-up: the file system is shut down
    // without flushing its log (when no process did it already), unmounted
    // and mounted again.
    bool riavvia() {
        if (montato_) togliCorrente(punto_);
        return smonta() && monta();
    }

    // Flushes the whole file system, as a state set up before a cut must be.
    bool sincronizza() {
        const int fd = ::open(punto_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool fatto = syncfs(fd) == 0;
        ::close(fd);
        return fatto;
    }

    const std::string& punto() const { return punto_; }
    const std::string& motivo() const { return motivo_; }

private:
    bool rifiuta(const std::string& motivo) {
        motivo_ = motivo;
        return false;
    }

    // Runs a program, its home the folder of the image.
    bool esegui(const std::vector<std::string>& argomenti) const {
        const pid_t pid = avvia(argomenti, true, std::filesystem::path(immagine_).parent_path().string());
        if (pid < 0) return false;
        int stato = 0;
        while (waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    }

    // Puts the image on a free loop device (which lets it go with its last
    // user): its path in `dispositivo`.
    bool collega(std::string& dispositivo) {
        const int controllo = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        if (controllo < 0) return rifiuta(std::string("/dev/loop-control: ") + std::strerror(errno));
        const int file = ::open(immagine_.c_str(), O_RDWR | O_CLOEXEC);
        bool fatto = false;
        // Another test may take the device found free before this one does.
        for (int prova = 0; file >= 0 && !fatto && prova < 50; ++prova) {
            const int numero = ioctl(controllo, LOOP_CTL_GET_FREE);
            if (numero < 0) break;
            dispositivo = "/dev/loop" + std::to_string(numero);
            // A device the kernel made after the device folder was filled
            // may have no node there: one of the test's own stands in.
            if (access(dispositivo.c_str(), F_OK) != 0) {
                dispositivo = immagine_ + ".loop" + std::to_string(numero);
                ::unlink(dispositivo.c_str());
                if (mknod(dispositivo.c_str(), S_IFBLK | 0600, makedev(7, static_cast<unsigned>(numero))) != 0) break;
            }
            loop_ = ::open(dispositivo.c_str(), O_RDWR | O_CLOEXEC);
            if (loop_ < 0) continue;
            struct loop_config configurazione;
            std::memset(&configurazione, 0, sizeof configurazione);
            configurazione.fd = static_cast<std::uint32_t>(file);
            configurazione.info.lo_flags = LO_FLAGS_AUTOCLEAR;
            fatto = ioctl(loop_, LOOP_CONFIGURE, &configurazione) == 0;
            if (!fatto) scollega();
        }
        const std::string e = std::strerror(errno);
        if (file >= 0) ::close(file);
        ::close(controllo);
        return fatto || rifiuta("no free loop device for " + immagine_ + ": " + e);
    }

    void scollega() {
        if (loop_ >= 0) ::close(loop_);
        loop_ = -1;
    }

    std::string immagine_;
    std::string punto_;
    int mebibyte_;
    int loop_ = -1;
    bool montato_ = false;
    std::string motivo_;
};

}  // namespace prova
