// Preloaded into quelvanos-sweep by the tests of --from, to reach from outside the moments a
// table is read twice, with no change to the program. Settings, all through the environment:
//   QUELVANOS_RELEITURA_PARADO=file  created when the program seeks a file back to its start
//   QUELVANOS_RELEITURA_PORTAO=file  (to read it again), which then waits for as long as the
//                                    file QUELVANOS_RELEITURA_PORTAO exists (at most 120 s)
//   QUELVANOS_SEM_TMPFILE=1          open(2) with O_TMPFILE fails with EOPNOTSUPP, as on a file
//                                    system that makes no files without a name
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <typename F> F real(const char *nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

void espera_no_portao() {
    const char *parado = std::getenv("QUELVANOS_RELEITURA_PARADO");
    const char *portao = std::getenv("QUELVANOS_RELEITURA_PORTAO");
    if (parado == nullptr || portao == nullptr) return;
    const int erro = errno;
    static const auto abre = real<int (*)(const char *, int, ...)>("open");
    const int fd = abre(parado, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
    for (int i = 0; i < 24000 && access(portao, F_OK) == 0; i++)
        usleep(5000);
    errno = erro;
}

bool sem_tmpfile(int flags) {
    const char *v = std::getenv("QUELVANOS_SEM_TMPFILE");
    return v != nullptr && *v == '1' && (flags & O_TMPFILE) == O_TMPFILE;
}

mode_t modo(int flags, va_list &a) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(a, mode_t) : 0;
}

} // namespace

extern "C" int open(const char *caminho, int flags, ...) {
    va_list a;
    va_start(a, flags);
    const mode_t m = modo(flags, a);
    va_end(a);
    if (sem_tmpfile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    static const auto f = real<int (*)(const char *, int, ...)>("open");
    return f(caminho, flags, m);
}

extern "C" int open64(const char *caminho, int flags, ...) {
    va_list a;
    va_start(a, flags);
    const mode_t m = modo(flags, a);
    va_end(a);
    if (sem_tmpfile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    static const auto f = real<int (*)(const char *, int, ...)>("open64");
    return f(caminho, flags, m);
}

extern "C" off_t lseek(int fd, off_t onde, int de) {
    struct stat st {};
    if (onde == 0 && de == SEEK_SET && fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        espera_no_portao();
    static const auto f = real<off_t (*)(int, off_t, int)>("lseek");
    return f(fd, onde, de);
}

extern "C" off64_t lseek64(int fd, off64_t onde, int de) {
    struct stat st {};
    if (onde == 0 && de == SEEK_SET && fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        espera_no_portao();
    static const auto f = real<off64_t (*)(int, off64_t, int)>("lseek64");
    return f(fd, onde, de);
}
