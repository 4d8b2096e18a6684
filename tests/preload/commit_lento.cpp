// Preloaded into a companion program by the tests of commits into one folder: watches and holds
// the program's own commit from outside, with no change to the program. Settings, all through
// the environment:
//   QUELVANOS_COMMIT_AVISO=file   created when the program first locks a folder with flock(2)
//                                 (to make a temporary there or to commit), or first renames,
//                                 whichever comes first.
//   QUELVANOS_COMMIT_PARA_EM=k    at the k-th rename (1 for the first), creates the file
//                                 QUELVANOS_COMMIT_PARADO, then waits before renaming for as long
//                                 as the file QUELVANOS_COMMIT_PORTAO exists (at most 120 s).
//   QUELVANOS_COMMIT_SINAL=n      raises signal n: right after the rename that
//   QUELVANOS_COMMIT_SINAL_APOS=k QUELVANOS_COMMIT_SINAL_APOS counts (1 for the first), or, with
//                                 k 0, when the program syncs a folder (the commit's last step).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void cria(const char *variavel) {
    const char *caminho = std::getenv(variavel);
    if (caminho == nullptr) return;
    const int erro = errno;
    const int fd = open(caminho, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
    errno = erro;
}

bool g_avisado = false;
long g_renames = 0;

void comeca() {
    if (g_avisado) return;
    g_avisado = true;
    cria("QUELVANOS_COMMIT_AVISO");
}

long numero(const char *variavel, long padrao) {
    const char *v = std::getenv(variavel);
    return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : padrao;
}

void sinaliza() {
    const long s = numero("QUELVANOS_COMMIT_SINAL", 0);
    if (s > 0) raise(static_cast<int>(s));
}

template <typename F> F real(const char *nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

} // namespace

extern "C" int flock(int fd, int operacao) {
    struct stat st {};
    if ((operacao & LOCK_EX) != 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) comeca();
    static const auto f = real<int (*)(int, int)>("flock");
    return f(fd, operacao);
}

extern "C" int rename(const char *de, const char *para) {
    comeca();
    if (++g_renames == numero("QUELVANOS_COMMIT_PARA_EM", -1)) {
        cria("QUELVANOS_COMMIT_PARADO");
        const char *portao = std::getenv("QUELVANOS_COMMIT_PORTAO");
        for (int i = 0; portao != nullptr && i < 24000 && access(portao, F_OK) == 0; i++)
            usleep(5000);
    }
    static const auto f = real<int (*)(const char *, const char *)>("rename");
    const int r = f(de, para);
    if (g_renames == numero("QUELVANOS_COMMIT_SINAL_APOS", -1)) sinaliza();
    return r;
}

extern "C" int fsync(int fd) {
    struct stat st {};
    if (numero("QUELVANOS_COMMIT_SINAL_APOS", -1) == 0 && fstat(fd, &st) == 0 &&
        S_ISDIR(st.st_mode))
        sinaliza();
    static const auto f = real<int (*)(int)>("fsync");
    return f(fd);
}
