#pragma once
// A small ext4 file system in a file of the test's own, on a loop device,
// mounted in a mount namespace of the test process's own, whose power can
// be cut: shut down without flushing its log, as file-system test suites
// cut the power, then mounted again, which replays the log. Mounted with a
// log commit far away (ten minutes), so that nothing reaches the disk in
// between but what a program flushes: what a cut leaves is what the program
// made durable, not what the system happened to write on its own.
//
// A cut counts only once proven: the file system answered the shutdown and
// a file can no longer be made on it. Without that, a cut that did not
// happen would end as a clean unmount, which flushes everything, and every
// test of a cut would pass.
//
// It needs the superuser, loop devices and mkfs.ext4. Where the superuser
// runs with loop devices (as CI runs the tests) the power cuts must be
// tested: senzaDisco() makes any reason they cannot a failure. Elsewhere it
// skips the test, with the reason.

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

#include <gtest/gtest.h>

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

// True where the power cuts must be tested: the superuser, with loop devices.
inline bool taglioDovuto() { return geteuid() == 0 && access("/dev/loop-control", F_OK) == 0; }

// A test that cannot cut the power for `motivo`: failed where the cuts must
// be tested, else skipped. Called from SetUp (or a test's body, which then
// returns), it keeps the test's body from running.
inline void senzaDisco(const std::string& motivo) {
    if (taglioDovuto()) {
        FAIL() << "power cuts cannot be tested, as the superuser with loop devices: " << motivo;
    } else {
        GTEST_SKIP() << motivo;
    }
}

// Gives this process a mount namespace of its own, where nothing it mounts
// is seen outside nor outlives it: "" when done, else why not. Its mounts
// are slaves of those outside: a disk another program, or the user,
// unmounts while the test runs goes here too, never held by the test.
inline std::string spazioDiMontaggioProprio() {
    if (geteuid() != 0) return "power cuts need the superuser (they mount an ext4 image on a loop device)";
    if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr) != 0)
        return std::string("mounts cannot be made slaves of those outside: ") + std::strerror(errno);
    return "";
}

// True when nothing can be made any more on the file system mounted at
// `punto`: making a file there fails with an input/output error. Where the
// file is made, it is removed again.
inline bool senzaCorrente(const std::string& punto) {
    const std::string prova = punto + "/.prova-corrente-" + std::to_string(getpid());
    const int fd = ::open(prova.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EIO;
    ::close(fd);
    ::unlink(prova.c_str());
    return false;
}

// Cuts the power of the file system mounted at `punto`: from now on nothing
// reaches its disk, and what its log had not written is lost. True only
// when proven (see senzaCorrente); else false, with the reason in `motivo`.
// A file system whose power is cut already answers as cut.
inline bool togliCorrente(const std::string& punto, std::string* motivo = nullptr) {
    const auto rifiuta = [&](const std::string& perche) {
        if (motivo != nullptr) *motivo = "the power of " + punto + " was not cut: " + perche;
        return false;
    };
    const int fd = ::open(punto.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return rifiuta(std::string("cannot open it: ") + std::strerror(errno));
    std::uint32_t modo = FS_SHUTDOWN_FLAGS_NOLOGFLUSH;
    const bool risposto = ioctl(fd, FS_IOC_SHUTDOWN, &modo) == 0;
    const std::string errore = std::strerror(errno);
    ::close(fd);
    if (!risposto) return rifiuta("the shutdown was refused: " + errore);
    if (!senzaCorrente(punto)) return rifiuta("the shutdown answered, but a file can still be made on it");
    return true;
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

    // The power cut (unless a process cut it already, which it checks) and
    // the next power-up: unmounted and mounted again. False, with the
    // reason in motivo(), when the cut cannot be proven.
    bool riavvia() {
        if (!montato_) return rifiuta("the power of " + punto_ + " cannot be cut: it is not mounted");
        if (!togliCorrente(punto_, &motivo_)) return false;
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
