#include "storage/BloqueoFichero.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <thread>

namespace vintara {
namespace fs = std::filesystem;
namespace {

// The account as the system knows it: a session started without USER (a service, sudo -i,
// a desktop launcher) still has one.
std::string Usuario() {
    long tam = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buf(tam > 0 ? static_cast<std::size_t>(tam) : 16384, '\0');
    passwd pw{};
    passwd* encontrado = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &encontrado) == 0 && encontrado &&
        encontrado->pw_name && *encontrado->pw_name)
        return encontrado->pw_name;
    for (const char* v : {"USER", "LOGNAME"})
        if (const char* u = std::getenv(v); u && *u)
            return u;
    return "uid " + std::to_string(::geteuid());
}

std::string Maquina() {
    char maquina[256] = {0};
    if (::gethostname(maquina, sizeof maquina - 1) != 0 || !maquina[0])
        return "equip sense nom";
    return maquina;
}

std::string Descripcion() {
    std::string programa;
    std::ifstream("/proc/self/comm") >> programa;
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char fecha[32];
    std::strftime(fecha, sizeof fecha, "%d/%m/%Y %H:%M", &tm);
    return Usuario() + "@" + Maquina() + " (procés " + std::to_string(::getpid()) +
           (programa.empty() ? "" : ", " + programa) + ") des de " + fecha;
}

std::string LeerTitular(int fd) {
    char buf[512];
    // Read without holding the lock: the holder may be between emptying the file and writing its
    // line, and the generic text below then stands in for its name.
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string s(buf, n > 0 ? static_cast<size_t>(n) : 0);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\0'))
        s.pop_back();
    return s.empty() ? std::string("un altre procés") : s;
}

// 1: taken; 0: held by another (titular filled); throws when the file cannot be made.
int IntentarUnaVez(const fs::path& marca, int& fdSalida, std::string& titular) {
    for (;;) {
        // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would
        // keep the lock alive after this process lets go. O_NOFOLLOW refuses a symbolic link in
        // place of the lock file.
        const int fd = ::open(marca.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            throw ErrorVintara("No es pot crear el fitxer de bloqueig " + marca.string() + ": " +
                               std::strerror(errno));
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Kept at once, because reading the holder and closing the descriptor may both
            // overwrite errno.
            const int err = errno;
            titular = LeerTitular(fd);
            ::close(fd);
            if (err == EWOULDBLOCK || err == EINTR)
                return 0;
            throw ErrorVintara("No es pot bloquejar el fitxer " + marca.string() + ": " +
                               std::strerror(err));
        }
        // The previous holder may have removed the file between our open and our lock: the
        // lock then guards nothing, so try again on the file that is there now.
        struct stat tenido {
        }, presente{};
        if (::fstat(fd, &tenido) == 0 && ::stat(marca.c_str(), &presente) == 0 &&
            tenido.st_ino == presente.st_ino && tenido.st_dev == presente.st_dev) {
            const std::string yo = Descripcion();
            // Done once the lock is ours, so no other holder's line is erased. A failure is
            // ignored: the text informs, the flock does the locking.
            if (::ftruncate(fd, 0) == 0)
                (void)!::pwrite(fd, yo.data(), yo.size(), 0);
            fdSalida = fd;
            return 1;
        }
        ::close(fd);
    }
}

} // namespace

// For example, /d/Prova.zef gives /d/.Prova.zef.lock.
fs::path FicheroBloqueo(const fs::path& fichero) {
    return fichero.parent_path() / ("." + fichero.filename().string() + ".lock");
}

std::string TextoBloqueado(const std::string& que, const std::string& titular) {
    return que + " no es pot modificar: el fitxer està obert a " + titular +
           ". Torneu-ho a provar quan s'hagi tancat.";
}

std::optional<TBloqueo> TBloqueo::Intentar(const fs::path& fichero, std::string* titular) {
    const fs::path marca = FicheroBloqueo(fichero);
    int fd = -1;
    std::string quien;
    if (IntentarUnaVez(marca, fd, quien) == 1)
        return TBloqueo(fd, fichero, marca);
    if (titular)
        *titular = quien;
    return std::nullopt;
}

TBloqueo TBloqueo::Tomar(const fs::path& fichero, const std::string& que,
                         std::chrono::milliseconds espera) {
    // The steady clock keeps the wait right when the system time is changed. The limit is tested
    // after an attempt, so a wait of zero still tries once.
    const auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
        std::string titular;
        if (auto b = Intentar(fichero, &titular))
            return std::move(*b);
        if (std::chrono::steady_clock::now() >= limite)
            throw ErrorBloqueado(TextoBloqueado(que, titular), titular);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Asks by trying to take the lock: when it is free, this call holds it for a moment and releases
// it on return. A lock held by this same process through another TBloqueo is reported as held too.
std::optional<std::string> TitularBloqueo(const fs::path& fichero) {
    std::string titular;
    if (auto b = TBloqueo::Intentar(fichero, &titular))
        return std::nullopt;
    return titular;
}

TBloqueo::TBloqueo(TBloqueo&& otro) noexcept
    : fd_(otro.fd_), fichero_(std::move(otro.fichero_)), marca_(std::move(otro.marca_)) {
    otro.fd_ = -1;
}

TBloqueo& TBloqueo::operator=(TBloqueo&& otro) noexcept {
    if (this != &otro) {
        // The lock held so far is released first; overwriting fd_ would leave it taken with no
        // owner.
        Soltar();
        fd_ = otro.fd_;
        fichero_ = std::move(otro.fichero_);
        marca_ = std::move(otro.marca_);
        otro.fd_ = -1;
    }
    return *this;
}

TBloqueo::~TBloqueo() {
    Soltar();
}

void TBloqueo::Soltar() {
    if (fd_ < 0)
        return;
    // Removed while still held, so nobody can be waiting on a file that is about to vanish
    // (a waiter that opened it checks, once it has the lock, that it is still the one there).
    ::unlink(marca_.c_str());
    ::close(fd_);
    // Makes a second call, such as the destructor's, do nothing.
    fd_ = -1;
}

} // namespace vintara
