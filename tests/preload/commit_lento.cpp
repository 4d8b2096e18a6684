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
//   QUELVANOS_COMMIT_FSYNC=name   the sync of the temporary `.<name>.quelvanos-XXXXXX`
//                                 waits QUELVANOS_COMMIT_FSYNC_ESPERA milliseconds, then fails
//                                 with EIO, or, with QUELVANOS_COMMIT_FSYNC_SINAL=n, sends signal n
//                                 to the process and goes ahead.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Whether `fd` is a temporary of the file `nome`.
bool temporario_de(int fd, const char *nome) {
    char ligacao[64];
    std::snprintf(ligacao, sizeof ligacao, "/proc/self/fd/%d", fd);
    char caminho[4096];
    const ssize_t n = readlink(ligacao, caminho, sizeof caminho - 1);
    if (n <= 0) return false;
    caminho[n] = '\0';
    char procura[512];
    std::snprintf(procura, sizeof procura, "/.%s.", nome);
    return std::strstr(caminho, procura) != nullptr;
}

extern "C" int fsync(int fd) {
    struct stat st {};
    if (numero("QUELVANOS_COMMIT_SINAL_APOS", -1) == 0 && fstat(fd, &st) == 0 &&
        S_ISDIR(st.st_mode))
        sinaliza();
    const char *nome = std::getenv("QUELVANOS_COMMIT_FSYNC");
    if (nome != nullptr && temporario_de(fd, nome)) {
        usleep(static_cast<useconds_t>(numero("QUELVANOS_COMMIT_FSYNC_ESPERA", 0)) * 1000);
        const long s = numero("QUELVANOS_COMMIT_FSYNC_SINAL", 0);
        if (s <= 0) {
            errno = EIO;
            return -1;
        }
        kill(getpid(), static_cast<int>(s));
    }
    static const auto f = real<int (*)(int)>("fsync");
    return f(fd);
}
