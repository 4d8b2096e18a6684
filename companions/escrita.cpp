// The all-or-nothing multi-file writer: temporaries beside the final names, one commit undone
// whole on any failure, and signal handling that removes the temporaries before the process ends.
#include "escrita.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

const int kSinais[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The temporaries the signal handler removes: built before they are listed, listed and unlisted
// with the stopping signals blocked, so the handler only ever reads finished paths.
constexpr int kMaximo = 32;
std::atomic<const char *> g_temporarios[kMaximo];
std::atomic<int> g_quantos{0};
std::atomic<bool> g_protegido[NSIG];

// Where the run stands, for the handler: writing (a stopping signal removes the temporaries and
// ends the run), committing (the signal waits for the commit's end, which then undoes itself), or
// committed (the new set is in place: a signal ends nothing, and the run ends as it would have).
enum fase : int { escrevendo, confirmando, confirmado };
std::atomic<int> g_fase{escrevendo};
// A signal the handler took on another thread while the commit was under way.
std::atomic<int> g_adiado{0};

static_assert(std::atomic<const char *>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

extern "C" void ao_sinal(int s) {
    // Only what is safe in a handler: atomics, unlink(2) of finished paths, the default action.
    const int f = g_fase.load();
    if (f == confirmado) return;
    if (f == confirmando) {
        g_adiado.store(s);
        return;
    }
    const int n = g_quantos.load();
    for (int i = 0; i < n; i++) {
        const char *caminho = g_temporarios[i].load();
        if (caminho != nullptr) unlink(caminho);
    }
    std::signal(s, SIG_DFL);
    std::raise(s);
}

sigset_t sinais_de_parada() {
    sigset_t s;
    sigemptyset(&s);
    for (const int sinal : kSinais)
        sigaddset(&s, sinal);
    return s;
}

// The stopping signals held back while it lives; one that comes meanwhile waits until the end.
class bloqueio {
  public:
    bloqueio() {
        const sigset_t s = sinais_de_parada();
        sigprocmask(SIG_BLOCK, &s, &antes_);
    }
    ~bloqueio() { sigprocmask(SIG_SETMASK, &antes_, nullptr); }
    bloqueio(const bloqueio &) = delete;
    bloqueio &operator=(const bloqueio &) = delete;

    // Whether a stopping signal that would end the run is waiting.
    static bool parada_pendente() {
        sigset_t p;
        sigemptyset(&p);
        if (sigpending(&p) != 0) return false;
        for (const int s : kSinais)
            if (g_protegido[s].load() && sigismember(&p, s) == 1) return true;
        return false;
    }

  private:
    sigset_t antes_{};
};

// Whether a lock refused with `erro` is the file system's lasting "no locks here" (then no other
// run can take one there either, and nothing is cleared by one), not a passing want of
// descriptors, memory or kernel locks, under which another run could take what this one holds.
bool sem_travas(int erro) {
    return erro == EOPNOTSUPP || erro == ENOSYS || erro == EINVAL;
}

// An exclusive flock(2) on a folder while it lives: commits into one folder take turns under it,
// and a temporary is created and locked under it, so a commit that clears what dead runs left
// never takes one that is being made. No lock when the folder cannot be opened for reading
// (EACCES: a folder we may only write to) or its file system cannot lock a folder; the
// descriptor is still there to sync it. Any other reason (no descriptor left, no memory) is
// erro(): going on unlocked would let another run clear this one's temporaries or mix its set.
class trava_pasta {
  public:
    explicit trava_pasta(const std::string &pasta)
        : fd_(open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) {
            if (errno != EACCES) erro_ = errno;
            return;
        }
        int r = 0;
        while ((r = flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        travada_ = r == 0;
        if (r != 0 && !sem_travas(errno)) erro_ = errno;
    }
    ~trava_pasta() {
        if (fd_ >= 0) close(fd_);
    }
    trava_pasta(const trava_pasta &) = delete;
    trava_pasta &operator=(const trava_pasta &) = delete;
    int fd() const { return fd_; }
    bool travada() const { return travada_; }
    // 0, or why the folder could have been locked but was not.
    int erro() const { return erro_; }

  private:
    int fd_;
    bool travada_ = false;
    int erro_ = 0;
};

mode_t mascara_de_criacao() {
    const mode_t m = umask(0);
    umask(m);
    return m;
}

// What names a temporary (and an old file kept aside) after its final name: a mark no file of
// the user's bears by chance (`.sweep.csv.backup` does not), so that what a killed run left is
// told by its name alone from anything the user keeps beside the files.
const char kMarca[] = ".quelvanos-";

std::vector<char> modelo(const std::string &pasta, const std::string &nome) {
    const std::string m = pasta + "/." + nome + kMarca + "XXXXXX";
    std::vector<char> v(m.begin(), m.end());
    v.push_back('\0');
    return v;
}

} // namespace

int escrita::verifica_pasta(const std::string &pasta) {
    struct stat st {};
    if (stat(pasta.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

void escrita::protege_sinais() {
    for (const int s : kSinais) {
        struct sigaction antes {};
        sigaction(s, nullptr, &antes);
        if (antes.sa_handler == SIG_IGN) continue; // ignored by whoever started us: keep it so
        struct sigaction nova {};
        nova.sa_handler = ao_sinal;
        nova.sa_mask = sinais_de_parada();
        sigaction(s, &nova, nullptr);
        g_protegido[s].store(true);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

int escrita::sem_nome(const std::string &pasta, const std::string &nome) {
    const int fd = open(pasta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only where the kernel or the file system knows no such file; any other reason is the
    // folder's and would be the same for a named one.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::vector<char> caminho = modelo(pasta, nome);
    const bloqueio b;
    const int nomeado = mkostemp(caminho.data(), O_CLOEXEC);
    const int erro = errno;
    if (nomeado >= 0) unlink(caminho.data());
    errno = erro;
    return nomeado;
}

escrita::escrita(std::string pasta) : pasta_(std::move(pasta)) {
    g_fase.store(escrevendo);
    g_adiado.store(0);
}

escrita::~escrita() {
    esquece_temporarios();
}

void escrita::adiciona(const std::string &nome, escritor escreve) {
    if (arquivos_.size() == kMaximo || nome.empty() || nome.find('/') != std::string::npos)
        throw std::invalid_argument("escrita::adiciona: " + nome);
    arquivo_ a;
    a.nome = nome;
    a.final = pasta_ + "/" + nome;
    a.escreve = std::move(escreve);
    arquivos_.push_back(std::move(a));
}

void escrita::retira(const std::string &nome) {
    if (arquivos_.size() == kMaximo || nome.empty() || nome.find('/') != std::string::npos)
        throw std::invalid_argument("escrita::retira: " + nome);
    arquivo_ a;
    a.nome = nome;
    a.final = pasta_ + "/" + nome;
    a.retirado = true;
    arquivos_.push_back(std::move(a));
}

void escrita::esquece_temporarios() {
    const bloqueio b;
    g_quantos.store(0);
    for (arquivo_ &a : arquivos_) {
        if (!a.temporario.empty()) unlink(a.temporario.data());
        a.temporario.clear();
        if (a.trava >= 0) close(a.trava);
        a.trava = -1;
    }
    for (std::atomic<const char *> &t : g_temporarios)
        t.store(nullptr);
}

namespace {

// One file's sync to disk and close, and how it ended: 0, or the reason.
int sincroniza(std::FILE *f) {
    int erro = 0;
    // Some file systems cannot sync a file (EINVAL); the data is still written.
    if (fsync(fileno(f)) != 0 && errno != EINVAL) erro = errno;
    if (std::fclose(f) != 0 && erro == 0) erro = errno;
    return erro;
}

// The files' syncs under way, each on its thread, all ended before this goes (whatever way
// grava leaves). A sync whose thread will not start runs on the calling thread instead.
class sincronias {
  public:
    explicit sincronias(std::size_t n) : erros_(n) {
        for (std::atomic<int> &e : erros_)
            e.store(0);
    }
    ~sincronias() { espera(); }
    sincronias(const sincronias &) = delete;
    sincronias &operator=(const sincronias &) = delete;

    void comeca(std::size_t i, std::FILE *f) {
        std::atomic<int> &erro = erros_[i];
        try {
            fios_.push_back(escrita::fio([f, &erro] { erro.store(sincroniza(f)); }));
        } catch (const std::system_error &) {
            erro.store(sincroniza(f));
        }
    }
    // Whether a sync has failed already (so no further file is worth writing).
    bool falhou() const {
        for (const std::atomic<int> &e : erros_)
            if (e.load() != 0) return true;
        return false;
    }
    void espera() {
        for (std::thread &t : fios_)
            t.join();
        fios_.clear();
    }
    // After espera(): the reason the i-th file's sync failed, or 0.
    int erro(std::size_t i) const { return erros_[i].load(); }

  private:
    std::vector<std::atomic<int>> erros_;
    std::vector<std::thread> fios_;
};

} // namespace

std::thread escrita::fio(std::function<void()> corpo) {
    // The new thread starts with the mask of the one that makes it.
    const bloqueio b;
    return std::thread(std::move(corpo));
}

bool escrita::grava(std::string &arquivo, std::string &motivo) {
    const mode_t mascara = mascara_de_criacao();
    sincronias s(arquivos_.size());
    // The file whose writing failed, and why; arquivos_.size() while none has.
    std::size_t falhou = arquivos_.size();
    int erro = 0;
    for (std::size_t i = 0; i < arquivos_.size() && !s.falhou(); i++) {
        arquivo_ &a = arquivos_[i];
        if (a.retirado) continue;
        std::vector<char> caminho = modelo(pasta_, a.nome);
        int fd = -1;
        {
            const trava_pasta t(pasta_);
            // Created and listed as one, so no signal can come between and leave it behind.
            const bloqueio b;
            fd = t.erro() == 0 ? mkstemp(caminho.data()) : -1;
            erro = t.erro() != 0 ? t.erro() : errno;
            if (fd >= 0) {
                a.temporario = std::move(caminho);
                g_temporarios[i].store(a.temporario.data());
                g_quantos.store(static_cast<int>(i) + 1);
                // Locked for as long as this run lives: a later commit tells it from a dead
                // run's by that lock (a second descriptor, so closing the file keeps it). A
                // temporary that cannot be held so is not written at all: another run would
                // take it for a dead one's and remove it under this one.
                a.trava = fcntl(fd, F_DUPFD_CLOEXEC, 0);
                if (a.trava < 0 || (flock(a.trava, LOCK_EX | LOCK_NB) != 0 && !sem_travas(errno))) {
                    erro = errno;
                    close(fd);
                    fd = -1;
                }
            }
        }
        bool ok = fd >= 0;
        std::FILE *f = nullptr;
        if (ok) {
            // mkstemp makes the file private; the results are ordinary files like any other.
            fchmod(fd, 0666 & ~mascara);
            f = fdopen(fd, "wb");
            if (f == nullptr) {
                erro = errno;
                close(fd);
                ok = false;
            }
        }
        if (ok) {
            errno = 0;
            ok = a.escreve(f, motivo);
            if (ok && std::fflush(f) != 0) {
                ok = false;
                erro = errno;
            }
            if (ok) {
                s.comeca(i, f);
                continue;
            }
            std::fclose(f);
        } else {
            motivo.clear();
        }
        falhou = i;
        break;
    }
    s.espera();
    // The first file in order that failed: a sync can only be of a file before the one whose
    // writing failed.
    for (std::size_t i = 0; i < falhou; i++) {
        if (s.erro(i) == 0) continue;
        falhou = i;
        erro = s.erro(i);
        motivo.clear();
        break;
    }
    if (falhou == arquivos_.size()) return true;
    arquivo = arquivos_[falhou].final;
    if (motivo.empty()) motivo = std::strerror(erro != 0 ? erro : EIO);
    esquece_temporarios();
    return false;
}

std::vector<std::string> escrita::removidos() const {
    std::vector<std::string> r;
    for (const arquivo_ &a : arquivos_)
        if (a.removido) r.push_back(a.nome);
    return r;
}

long long escrita::tamanho(std::size_t i) const {
    struct stat st {};
    return stat(arquivos_.at(i).final.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool escrita::guarda_antigo(arquivo_ &a, bool afasta, int &erro) {
    struct stat st {};
    if (lstat(a.final.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        erro = errno;
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        erro = EISDIR;
        return false;
    }
    std::vector<char> lugar = modelo(pasta_, a.nome);
    const int fd = mkstemp(lugar.data());
    if (fd < 0) {
        erro = errno;
        return false;
    }
    close(fd);
    // A second link keeps the old file at its name until the new one replaces it. Only for a file
    // of our own: in a sticky folder a link to another user's file could not be removed again.
    if (!afasta && st.st_uid == geteuid() && unlink(lugar.data()) == 0 &&
        link(a.final.c_str(), lugar.data()) == 0) {
        a.guardado = std::move(lugar);
        a.tinha = true;
        a.ligado = true;
        return true;
    }
    if (rename(a.final.c_str(), lugar.data()) == 0) {
        a.guardado = std::move(lugar);
        a.tinha = true;
        a.ligado = false;
        return true;
    }
    erro = errno;
    unlink(lugar.data());
    return false;
}

void escrita::desfaz() {
    for (arquivo_ &a : arquivos_) {
        if (a.trocado) {
            // The new file goes: the old one takes its name back, or the name is free again.
            if (a.tinha) {
                rename(a.guardado.data(), a.final.c_str());
            } else {
                unlink(a.final.c_str());
            }
        } else if (a.tinha) {
            if (a.ligado) {
                unlink(a.guardado.data());
            } else {
                rename(a.guardado.data(), a.final.c_str());
            }
        }
        a.trocado = a.tinha = a.ligado = false;
        a.guardado.clear();
    }
}

bool escrita::confirma(std::string &arquivo, std::string &motivo) {
    // One commit into a folder at a time, across processes: a second run waits here until the
    // first has put its whole set in place, so every set is one run's. The lock is taken while
    // the stopping signals still work, so a run waiting for it can be stopped; it goes with the
    // descriptor, and with the process however it ends. A folder that cannot be opened for
    // reading (or a file system that cannot lock one) is committed to without it.
    bool ok = false;
    {
        const trava_pasta t(pasta_);
        if (t.erro() != 0) {
            arquivo = pasta_;
            motivo = std::strerror(t.erro());
            esquece_temporarios();
            return false;
        }
        {
            // No stopping signal in the middle: one that comes waits for the end of the commit,
            // which then undoes itself, and takes effect when this returns, with the folder as it
            // was. Once the whole set is in place, a signal no longer ends the run.
            const bloqueio b;
            g_fase.store(confirmando);
            ok = confirma_(arquivo, motivo);
            if (ok && t.travada()) limpa_restos();
            if (ok && t.fd() >= 0) fsync(t.fd());
            g_fase.store(ok ? confirmado : escrevendo);
        }
    }
    // A signal that another thread took during the commit, which was undone for it.
    if (const int s = g_adiado.exchange(0); s != 0 && !ok) std::raise(s);
    return ok;
}

bool escrita::resto(const std::string &nome) const {
    for (const arquivo_ &a : arquivos_) {
        const std::string prefixo = "." + a.nome + kMarca;
        if (nome.size() != prefixo.size() + 6 || nome.compare(0, prefixo.size(), prefixo) != 0)
            continue;
        // mkstemp(3) fills its six places with ASCII letters and digits only.
        bool sufixo = true;
        for (std::size_t i = prefixo.size(); i < nome.size(); i++) {
            const char c = nome[i];
            sufixo = sufixo &&
                     ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
        }
        if (sufixo) return true;
    }
    return false;
}

void escrita::limpa_restos() {
    DIR *d = opendir(pasta_.c_str());
    if (d == nullptr) return;
    while (const dirent *e = readdir(d)) {
        const std::string nome = e->d_name;
        if (!resto(nome)) continue;
        const std::string caminho = pasta_ + "/" + nome;
        // A live run holds each of its temporaries locked; one nobody holds is a dead run's.
        // Only our own files: another user's are theirs to remove.
        const int fd = open(caminho.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(caminho.c_str()) == 0)
            restos_.push_back(nome);
        close(fd);
    }
    closedir(d);
}

bool escrita::confirma_(std::string &arquivo, std::string &motivo) {
    int erro = 0;
    const arquivo_ *falhou = nullptr;
    for (arquivo_ &a : arquivos_) {
        if (!a.retirado && !guarda_antigo(a, false, erro)) {
            falhou = &a;
            break;
        }
    }
    if (falhou == nullptr) {
        for (arquivo_ &a : arquivos_) {
            if (a.retirado) continue;
            if (rename(a.temporario.data(), a.final.c_str()) != 0) {
                erro = errno;
                falhou = &a;
                break;
            }
            a.trocado = true;
            a.temporario.clear(); // its name is the final file's now
        }
    }
    if (falhou == nullptr) {
        // The names of the set this run does not write: an earlier run's file there is moved
        // aside, so the names hold one run's set; it is deleted once all is in place.
        for (arquivo_ &a : arquivos_) {
            if (!a.retirado) continue;
            if (!guarda_antigo(a, true, erro)) {
                falhou = &a;
                break;
            }
            a.trocado = a.tinha;
        }
    }
    bool ok = falhou == nullptr;
    if (!ok) {
        arquivo = falhou->final;
        motivo = std::strerror(erro);
        desfaz();
    } else if (bloqueio::parada_pendente() || g_adiado.load() != 0) {
        ok = false;
        arquivo = pasta_;
        motivo = "stopped by a signal";
        desfaz();
    } else {
        // Past the last rename: the old files are no longer needed.
        for (arquivo_ &a : arquivos_) {
            if (a.tinha) unlink(a.guardado.data());
            a.removido = a.retirado && a.tinha;
            a.guardado.clear();
            a.tinha = a.ligado = false;
        }
    }
    esquece_temporarios();
    return ok;
}

std::string escrita::restos_removidos() const {
    std::string r;
    for (std::size_t i = 0; i < restos_.size(); i++)
        r += (i == 0                   ? "; removed what a killed run left: "
              : i + 1 < restos_.size() ? ", "
                                       : " and ") +
             restos_[i];
    return r;
}
