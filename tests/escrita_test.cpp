// The all-or-nothing writer in child processes: commits that fail at each rename, with and without
// the old files kept as links, stopping signals while writing and while committing, and what stays
// ignored, and files synced on threads of their own while the next are written: syncs that fail,
// signals meanwhile. rename(2), link(2), fsync(2) and mkstemp(3) are wrapped at link time; the
// real calls still do the work.
#include "escrita.h"
#include "pasta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The seam: the n-th rename from now (0: the next) fails with `g_erro_rename`, or raises
// `g_sinal_rename` and then goes ahead; link fails with `g_erro_link` when that is set.
int g_rename_alvo = -1;
int g_erro_rename = 0;
int g_sinal_rename = 0;
int g_erro_link = 0;
// At that rename, `g_sinal_rename` goes to this thread instead of the one committing.
pthread_t *g_outra_thread = nullptr;
std::atomic<bool> g_outra_viu{false};
// At that rename, a byte is written to `g_avisa` and one read from `g_espera` before going on.
int g_avisa = -1;
int g_espera = -1;

// The linker's --wrap names these __real_ and __wrap_; they are not ours to choose.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" int __real_rename(const char *de, const char *para);
extern "C" int __wrap_rename(const char *de, const char *para) {
    if (g_rename_alvo >= 0 && g_rename_alvo-- == 0) {
        if (g_avisa >= 0) {
            char c = 0;
            if (write(g_avisa, &c, 1) != 1 || read(g_espera, &c, 1) != 1) std::abort();
        } else if (g_outra_thread != nullptr) {
            pthread_kill(*g_outra_thread, g_sinal_rename);
            // The handler has run there by the time the thread says so.
            while (!g_outra_viu.load())
                sched_yield();
        } else if (g_sinal_rename != 0) {
            std::raise(g_sinal_rename);
        } else {
            errno = g_erro_rename;
            return -1;
        }
    }
    return __real_rename(de, para);
}
extern "C" int __real_link(const char *de, const char *para);
extern "C" int __wrap_link(const char *de, const char *para) {
    if (g_erro_link != 0) {
        errno = g_erro_link;
        return -1;
    }
    return __real_link(de, para);
}

// The temporary of the file named `g_fsync_nome` waits `g_fsync_espera_ms` at its sync (and,
// while `g_fsync_aguarda` is set, until it is true), then fails with `g_fsync_erro` (and says so
// in `g_fsync_falhou`), or, with `g_sinal_fsync`, sends that signal to the process and goes ahead.
const char *g_fsync_nome = nullptr;
int g_fsync_espera_ms = 0;
const std::atomic<bool> *g_fsync_aguarda = nullptr;
int g_fsync_erro = 0;
int g_sinal_fsync = 0;
std::atomic<bool> g_fsync_falhou{false};
// After the n-th mkstemp from now (0: the next) has made its file, `g_sinal_mkstemp` goes to the
// process, and the call waits a moment for whichever thread would take it.
int g_mkstemp_alvo = -1;
int g_sinal_mkstemp = 0;

namespace {
// Whether `fd` is a temporary of the file `nome`: `.<nome>.quelvanos-XXXXXX`.
bool temporario_de(int fd, const char *nome) {
    char caminho[4096];
    const ssize_t n =
        readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), caminho, sizeof caminho - 1);
    if (n <= 0) return false;
    const std::string c(caminho, static_cast<std::size_t>(n));
    return c.find("/." + std::string(nome) + ".") != std::string::npos;
}
} // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
    if (g_fsync_nome != nullptr && temporario_de(fd, g_fsync_nome)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(g_fsync_espera_ms));
        for (int t = 0; g_fsync_aguarda != nullptr && !g_fsync_aguarda->load() && t < 2000; t++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (g_sinal_fsync != 0) {
            kill(getpid(), g_sinal_fsync);
        } else if (g_fsync_erro != 0) {
            g_fsync_falhou.store(true);
            errno = g_fsync_erro;
            return -1;
        }
    }
    return __real_fsync(fd);
}
extern "C" int __real_mkstemp(char *modelo);
extern "C" int __wrap_mkstemp(char *modelo) {
    const int fd = __real_mkstemp(modelo);
    if (g_mkstemp_alvo >= 0 && g_mkstemp_alvo-- == 0) {
        kill(getpid(), g_sinal_mkstemp);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return fd;
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

const char *const kNomes[] = {"walk.gif", "walk.csv", "walk.html", "trace.txt"};

// The old content of the folder: the names in `antigos` hold a line of their own.
std::map<std::string, std::string> prepara(const std::string &pasta, unsigned antigos) {
    for (unsigned i = 0; i < 4; i++)
        if (antigos & (1u << i))
            std::ofstream(pasta + "/" + kNomes[i]) << "old " << kNomes[i] << "\n";
    return foto(pasta);
}

// A writing of the four files with new content, each writer run through `antes` first.
void adiciona_quatro(escrita &e, void (*antes)(int) = nullptr) {
    for (int i = 0; i < 4; i++) {
        e.adiciona(kNomes[i], [i, antes](std::FILE *f, std::string &) {
            if (antes != nullptr) antes(i);
            return std::fprintf(f, "new %s\n", kNomes[i]) > 0;
        });
    }
}

// Runs `corpo` in a child; its raw wait status.
template <class F> int no_filho(F corpo) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            std::signal(s, SIG_DFL);
        _exit(corpo());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

struct Queda {
    const char *nome;
    unsigned antigos; // which names hold an old file
    int rename_que_falha;
    int erro_link; // 0: old files are kept as links; else link(2) refuses
};

class CommitQueFalha : public ::testing::TestWithParam<Queda> {};

// A rename that fails anywhere in the commit leaves every name as it was: the old files where
// there were old files, nothing where there was nothing, and no temporary.
TEST_P(CommitQueFalha, LeavesEveryNameAsItWas) {
    const Queda q = GetParam();
    const std::string pasta = pasta_nova(std::string("escrita_") + q.nome);
    const auto antes = prepara(pasta, q.antigos);
    const int status = no_filho([&] {
        escrita::protege_sinais();
        escrita e(pasta);
        adiciona_quatro(e);
        std::string arquivo, motivo;
        if (!e.grava(arquivo, motivo)) return 10;
        g_rename_alvo = q.rename_que_falha;
        g_erro_rename = EXDEV;
        g_erro_link = q.erro_link;
        if (e.confirma(arquivo, motivo)) return 11;
        // The name whose rename failed, or whose old file could not be kept aside.
        return motivo == std::strerror(EXDEV) ? 0 : 12;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(foto(pasta), antes);
    apaga(pasta);
}

// Renames are counted from the first of the commit: with links, the four new files; without,
// each old file is first renamed aside (one rename per old file, in order), then the four.
INSTANTIATE_TEST_SUITE_P(
    Casos, CommitQueFalha,
    ::testing::Values(
        Queda{"links_first", 0xF, 0, 0}, Queda{"links_second", 0xF, 1, 0},
        Queda{"links_third", 0xF, 2, 0}, Queda{"links_last", 0xF, 3, 0},
        Queda{"links_some_new_last", 0x5, 3, 0}, Queda{"links_none_old_last", 0x0, 3, 0},
        Queda{"aside_while_keeping", 0xF, 2, EPERM}, Queda{"aside_first_new", 0xF, 4, EPERM},
        Queda{"aside_last_new", 0xF, 7, EPERM}, Queda{"aside_mixed_last", 0xA, 5, EMLINK}),
    [](const ::testing::TestParamInfo<Queda> &i) { return std::string(i.param.nome); });

// A whole commit: the new files and nothing else, ordinary permissions, old files gone even when
// they could not be kept as links.
TEST(Commit, ReplacesEveryFileAndLeavesNothingElse) {
    for (const int erro_link : {0, EPERM}) {
        const std::string pasta = pasta_nova("whole_" + std::to_string(erro_link));
        prepara(pasta, 0x6);
        const int status = no_filho([&] {
            umask(027);
            escrita e(pasta);
            adiciona_quatro(e);
            g_erro_link = erro_link;
            std::string arquivo, motivo;
            return e.grava(arquivo, motivo) && e.confirma(arquivo, motivo) ? 0 : 1;
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::map<std::string, std::string> esperado;
        for (const char *n : kNomes)
            esperado[n] = std::string("new ") + n + "\n";
        EXPECT_EQ(foto(pasta), esperado) << "link refused: " << erro_link;
        struct stat st {};
        ASSERT_EQ(stat((pasta + "/walk.csv").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        apaga(pasta);
    }
}

struct Parada {
    const char *nome;
    int sinal;
    int durante_escrita; // raised inside this file's writer; -1: not while writing
    int no_rename;       // raised at this rename of the commit; -1: not while committing
};

class SinalDeParada : public ::testing::TestWithParam<Parada> {};

// A stopping signal while the files are written or while they are committed ends the process
// by that signal, with the folder exactly as it was.
TEST_P(SinalDeParada, EndsByTheSignalWithTheFolderAsItWas) {
    const Parada p = GetParam();
    const std::string pasta = pasta_nova(std::string("escrita_") + p.nome);
    const auto antes = prepara(pasta, 0xB);
    static int g_sinal = 0, g_em = -1;
    g_sinal = p.sinal;
    g_em = p.durante_escrita;
    const int status = no_filho([&] {
        escrita::protege_sinais();
        escrita e(pasta);
        adiciona_quatro(e, [](int i) {
            if (i == g_em) std::raise(g_sinal);
        });
        std::string arquivo, motivo;
        if (!e.grava(arquivo, motivo)) return 10;
        g_rename_alvo = p.no_rename;
        g_sinal_rename = p.sinal;
        e.confirma(arquivo, motivo);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), p.sinal);
    EXPECT_EQ(foto(pasta), antes);
    apaga(pasta);
}

INSTANTIATE_TEST_SUITE_P(Casos, SinalDeParada,
                         ::testing::Values(Parada{"int_first_write", SIGINT, 0, -1},
                                           Parada{"term_third_write", SIGTERM, 2, -1},
                                           Parada{"hup_last_write", SIGHUP, 3, -1},
                                           Parada{"pipe_second_write", SIGPIPE, 1, -1},
                                           Parada{"term_first_rename", SIGTERM, -1, 0},
                                           Parada{"int_last_rename", SIGINT, -1, 3},
                                           Parada{"hup_second_rename", SIGHUP, -1, 1},
                                           Parada{"pipe_third_rename", SIGPIPE, -1, 2}),
                         [](const ::testing::TestParamInfo<Parada> &i) {
                             return std::string(i.param.nome);
                         });

// SIGKILL cannot be caught: killed at any rename of the commit, with the old files kept as links
// or renamed aside, every name holds its old file or its new one, an old file that is no longer
// at its name is kept under a temporary's name beside it, and nothing else is there.
TEST(SinalDeMorte, InTheCommitLosesNoOldFile) {
    for (const int erro_link : {0, EPERM}) {
        // With links, the commit's renames are the four new files; without, the three old files
        // are first renamed aside.
        for (int k = 0; k < (erro_link != 0 ? 7 : 4); k++) {
            SCOPED_TRACE("link refused " + std::to_string(erro_link) + ", killed at rename " +
                         std::to_string(k));
            const std::string pasta =
                pasta_nova("morte_" + std::to_string(erro_link) + "_" + std::to_string(k));
            const auto antes = prepara(pasta, 0xB);
            const int status = no_filho([&] {
                escrita::protege_sinais();
                escrita e(pasta);
                adiciona_quatro(e);
                std::string arquivo, motivo;
                if (!e.grava(arquivo, motivo)) return 10;
                g_erro_link = erro_link;
                g_rename_alvo = k;
                g_sinal_rename = SIGKILL;
                e.confirma(arquivo, motivo);
                return 0;
            });
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            const auto depois = foto(pasta);
            std::multiset<std::string> guardados;
            for (const auto &[nome, bytes] : depois) {
                if (nome[0] != '.') continue;
                const std::size_t ponto = nome.rfind(".quelvanos-");
                ASSERT_NE(ponto, std::string::npos) << nome << ": a temporary's name";
                EXPECT_EQ(nome.size() - ponto, std::string(".quelvanos-XXXXXX").size())
                    << nome << ": a temporary's name";
                EXPECT_NE(
                    std::find(std::begin(kNomes), std::end(kNomes), nome.substr(1, ponto - 1)),
                    std::end(kNomes))
                    << nome << ": a temporary of one of the four";
                guardados.insert(bytes);
            }
            for (const char *n : kNomes) {
                const auto velho = antes.find(n);
                const auto agora = depois.find(n);
                if (agora != depois.end()) {
                    EXPECT_TRUE(agora->second == std::string("new ") + n + "\n" ||
                                (velho != antes.end() && agora->second == velho->second))
                        << n << " holds " << agora->second;
                }
                if (velho != antes.end() &&
                    (agora == depois.end() || agora->second != velho->second)) {
                    EXPECT_EQ(guardados.count(velho->second), 1u) << "the old " << n << " is lost";
                }
            }
            // The next run takes the lock the killed one held, puts its whole set in place
            // (removing a name it does not write) and, as nobody holds them any more, every
            // hidden file the killed run left.
            const int seguinte = no_filho([&] {
                escrita e(pasta);
                for (int i = 0; i < 3; i++)
                    e.adiciona(kNomes[i], [i](std::FILE *f, std::string &) {
                        return std::fprintf(f, "next %s\n", kNomes[i]) > 0;
                    });
                e.retira(kNomes[3]);
                std::string arquivo, motivo;
                return e.grava(arquivo, motivo) && e.confirma(arquivo, motivo) ? 0 : 1;
            });
            ASSERT_TRUE(WIFEXITED(seguinte) && WEXITSTATUS(seguinte) == 0);
            std::map<std::string, std::string> esperado;
            for (int i = 0; i < 3; i++)
                esperado[kNomes[i]] = std::string("next ") + kNomes[i] + "\n";
            EXPECT_EQ(foto(pasta), esperado);
            apaga(pasta);
        }
    }
}

// A signal ignored by whoever started the program (nohup's SIGHUP) stays ignored.
TEST(SinalIgnorado, StaysIgnoredAndTheWritingGoesOn) {
    const std::string pasta = pasta_nova("ignored");
    const int status = no_filho([&] {
        std::signal(SIGHUP, SIG_IGN);
        escrita::protege_sinais();
        escrita e(pasta);
        adiciona_quatro(e, [](int i) {
            if (i == 1) std::raise(SIGHUP);
        });
        std::string arquivo, motivo;
        return e.grava(arquivo, motivo) && e.confirma(arquivo, motivo) ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(foto(pasta).size(), 4u);
    apaga(pasta);
}

// A writer that fails names its file and takes every temporary with it.
TEST(Escrita, AWriterThatFailsNamesItsFileAndLeavesNoTemporary) {
    const std::string pasta = pasta_nova("writer");
    const auto antes = prepara(pasta, 0x2);
    escrita e(pasta);
    e.adiciona("walk.gif", [](std::FILE *f, std::string &) { return std::fputs("x", f) >= 0; });
    e.adiciona("walk.csv", [](std::FILE *, std::string &erro) {
        erro = "the table says no";
        return false;
    });
    e.adiciona("walk.html", [](std::FILE *, std::string &) { return true; });
    std::string arquivo, motivo;
    EXPECT_FALSE(e.grava(arquivo, motivo));
    EXPECT_EQ(arquivo, pasta + "/walk.csv");
    EXPECT_EQ(motivo, "the table says no");
    EXPECT_EQ(foto(pasta), antes);
    apaga(pasta);
}

// With few descriptors left, every temporary is either held locked while it is written (so no
// other run's commit can take it for a dead run's and remove it) or never written at all: the
// writing fails with the reason and leaves nothing. Free descriptors from none up to enough for
// the whole writing, so that each call that could fail (the folder's lock, the temporary, the
// second descriptor that keeps its lock) is the one to fail once.
TEST(Escrita, ATemporaryIsWrittenOnlyWhileItIsHeldLocked) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own (a pipe to check memory "
                    "it reports on), which this test takes away; the other builds run it";
#endif
    for (int livres = 0; livres <= 6; livres++) {
        const std::string pasta = pasta_nova("descritores_" + std::to_string(livres));
        // 0: written and committed with every temporary held; 1: failed with the reason and the
        // folder as it was; else a fault.
        const int status = no_filho([&] {
            const rlimit limite{48, 48};
            if (setrlimit(RLIMIT_NOFILE, &limite) != 0) return 20;
            std::vector<int> cheios;
            for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                cheios.push_back(fd);
            if (errno != EMFILE || cheios.size() < static_cast<std::size_t>(livres) + 2) return 21;
            for (int i = 0; i < livres; i++) {
                close(cheios.back());
                cheios.pop_back();
            }
            static bool todos_travados;
            static int reserva;
            todos_travados = true;
            reserva = cheios.back();
            cheios.pop_back();
            escrita e(pasta);
            for (const char *nome : {"walk.csv", "walk.html"}) {
                e.adiciona(nome, [](std::FILE *f, std::string &) {
                    // One descriptor of the test's own, given back to look at the file being
                    // written the way another run's commit does, then taken again.
                    char caminho[4096];
                    const std::string fd = "/proc/self/fd/" + std::to_string(fileno(f));
                    const ssize_t n = readlink(fd.c_str(), caminho, sizeof caminho - 1);
                    if (n <= 0) std::abort();
                    caminho[n] = '\0';
                    close(reserva);
                    const int outro = open(caminho, O_RDONLY | O_CLOEXEC);
                    if (outro < 0) std::abort();
                    if (flock(outro, LOCK_EX | LOCK_NB) == 0) todos_travados = false;
                    close(outro);
                    reserva = open("/dev/null", O_RDONLY | O_CLOEXEC);
                    return std::fputs("new\n", f) >= 0;
                });
            }
            std::string arquivo, motivo;
            if (!e.grava(arquivo, motivo) || !e.confirma(arquivo, motivo))
                return motivo == std::strerror(EMFILE) ? 1 : 22;
            return todos_travados ? 0 : 23;
        });
        ASSERT_TRUE(WIFEXITED(status)) << livres << " free: " << status;
        const int s = WEXITSTATUS(status);
        EXPECT_TRUE(s == 0 || s == 1) << livres << " free descriptors: status " << s;
        const auto depois = foto(pasta);
        if (s == 1) {
            EXPECT_TRUE(depois.empty()) << livres << " free: left " << depois.begin()->first;
        } else if (s == 0) {
            EXPECT_EQ(depois.size(), 2u) << livres << " free";
        }
        // Enough descriptors write the whole set: the test reaches the writing that succeeds.
        if (livres == 6) {
            EXPECT_EQ(s, 0);
        }
        apaga(pasta);
    }
}

// A commit removes the hidden `.<name>.quelvanos-XXXXXX` files of its own names that no live run
// holds (what runs killed by SIGKILL left), says which, and touches nothing else: not the
// temporaries of a run still writing into the folder, not another set's names, not files of
// another shape, not the user's own hidden files beside the set (a backup, a hard link).
TEST(Escrita, ACommitRemovesWhatDeadRunsLeftAndNothingElse) {
    const std::string pasta = pasta_nova("stale");
    const std::map<std::string, std::string> ficam{
        {".walk.gif.bak", "a file of its own\n"},
        {".walk.csv.backup", "six letters, but the user's\n"},
        {".walk.html.before", "six letters, but the user's\n"},
        {".walk.gif.abcdef", "six letters, but the user's\n"},
        {".walk.gif.quelvanos-AbC12", "five characters\n"},
        {".walk.gif.quelvanos-AbC-23", "not a temporary's characters\n"},
        {".walk.gif.quelvanos-AbC\xc3\xa9", "not ASCII\n"},
        {".sweep.csv.quelvanos-AbC123", "another program's set\n"},
        {"walk.gif.quelvanos-AbC123", "not hidden\n"}};
    for (const auto &[nome, bytes] : ficam)
        std::ofstream(std::string(pasta).append("/").append(nome)) << bytes;
    // Named as temporaries are, but no regular file: a folder, and a link to a file of ours.
    mkdir((pasta + "/.walk.csv.quelvanos-Dir123").c_str(), 0755);
    std::ofstream(pasta + "/target") << "a file of ours\n";
    ASSERT_EQ(symlink("target", (pasta + "/.walk.html.quelvanos-Lnk123").c_str()), 0);
    // A hard link the user made to a file of the set, under a name of six letters and digits.
    ASSERT_EQ(link((pasta + "/target").c_str(), (pasta + "/.trace.txt.hlink1").c_str()), 0);
    const std::set<std::string> mortos{".walk.gif.quelvanos-AbC123", ".trace.txt.quelvanos-zz9ZZ9"};
    for (const std::string &morto : mortos)
        std::ofstream(std::string(pasta).append("/").append(morto)) << "left by a killed run";
    // A run still writing: its temporaries are made, its commit has not come yet.
    int feito[2], segue[2];
    ASSERT_EQ(pipe(feito), 0);
    ASSERT_EQ(pipe(segue), 0);
    std::fflush(nullptr);
    const pid_t vivo = fork();
    if (vivo == 0) {
        escrita e(pasta);
        e.adiciona("walk.csv",
                   [](std::FILE *f, std::string &) { return std::fputs("live\n", f) >= 0; });
        std::string arquivo, motivo;
        char c = 0;
        if (!e.grava(arquivo, motivo) || write(feito[1], &c, 1) != 1 || read(segue[0], &c, 1) != 1)
            _exit(10);
        _exit(e.confirma(arquivo, motivo) ? 0 : 11);
    }
    char c = 0;
    ASSERT_EQ(read(feito[0], &c, 1), 1);
    std::string temporario_vivo;
    // Told by what it holds: the folder of ours named as a temporary shares its prefix.
    for (const auto &[nome, bytes] : foto(pasta))
        if (nome.rfind(".walk.csv.", 0) == 0 && bytes == "live\n") temporario_vivo = nome;
    ASSERT_FALSE(temporario_vivo.empty());

    escrita e(pasta);
    adiciona_quatro(e);
    std::string arquivo, motivo;
    ASSERT_TRUE(e.grava(arquivo, motivo) && e.confirma(arquivo, motivo)) << motivo;
    auto esperado = ficam;
    for (const char *n : kNomes)
        esperado[n] = std::string("new ") + n + "\n";
    esperado[temporario_vivo] = "live\n";
    esperado[".walk.csv.quelvanos-Dir123"] = "<folder>";
    esperado[".walk.html.quelvanos-Lnk123"] = "<link>";
    esperado["target"] = "a file of ours\n";
    esperado[".trace.txt.hlink1"] = "a file of ours\n";
    EXPECT_EQ(foto(pasta), esperado);
    EXPECT_EQ(std::set<std::string>(e.restos().begin(), e.restos().end()), mortos);
    const std::string dito = e.restos_removidos();
    EXPECT_EQ(dito.rfind("; removed what a killed run left: ", 0), 0u) << dito;
    for (const std::string &morto : mortos)
        EXPECT_NE(dito.find(morto), std::string::npos) << dito;

    // The live run goes on to its own commit.
    ASSERT_EQ(write(segue[1], &c, 1), 1);
    int status = 0;
    waitpid(vivo, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    esperado.erase(temporario_vivo);
    esperado["walk.csv"] = "live\n";
    EXPECT_EQ(foto(pasta), esperado);
    for (int *f : {feito, segue}) {
        close(f[0]);
        close(f[1]);
    }
    apaga(pasta);
}

TEST(Escrita, TellsAFolderFromEverythingElse) {
    const std::string pasta = pasta_nova("check");
    std::ofstream(pasta + "/file") << "x";
    EXPECT_EQ(escrita::verifica_pasta(pasta), 0);
    EXPECT_EQ(escrita::verifica_pasta(pasta + "/file"), ENOTDIR);
    EXPECT_EQ(escrita::verifica_pasta(pasta + "/missing"), ENOENT);
    apaga(pasta);
}

// A signal that comes after the commit ends nothing: the run goes on to its own end and status,
// with the new files in place; one that comes during it still undoes it.
TEST(SinalDepoisDoCommit, EndsNothingAndTheRunGoesOn) {
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        const std::string pasta = pasta_nova("depois_" + std::to_string(sinal));
        prepara(pasta, 0x3);
        const int status = no_filho([&] {
            escrita::protege_sinais();
            escrita e(pasta);
            adiciona_quatro(e);
            std::string arquivo, motivo;
            if (!e.grava(arquivo, motivo) || !e.confirma(arquivo, motivo)) return 10;
            std::raise(sinal);
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sinal << " ended it: " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::map<std::string, std::string> esperado;
        for (const char *n : kNomes)
            esperado[n] = std::string("new ") + n + "\n";
        EXPECT_EQ(foto(pasta), esperado);
        apaga(pasta);
    }
}

// A stopping signal that another thread of the process takes while the commit is under way (the
// sweep has threads of its own) waits for the commit too: the commit is undone and the process
// ends by that signal with the folder as it was.
TEST(SinalDeParada, TakenByAnotherThreadDuringTheCommitUndoesIt) {
    const std::string pasta = pasta_nova("outra_thread");
    const auto antes = prepara(pasta, 0x5);
    const int status = no_filho([&] {
        escrita::protege_sinais();
        // The thread holds SIGTERM blocked until it waits for it, so a signal sent before it
        // gets there stays pending for it instead of being handled and then waited for again.
        static std::atomic<bool> pronta{false};
        std::thread outra([] {
            sigset_t so_term;
            sigset_t antes;
            sigemptyset(&so_term);
            sigaddset(&so_term, SIGTERM);
            pthread_sigmask(SIG_BLOCK, &so_term, &antes);
            pronta = true;
            sigdelset(&antes, SIGTERM);
            sigsuspend(&antes);
            g_outra_viu = true;
            for (;;)
                pause();
        });
        pthread_t id = outra.native_handle();
        outra.detach();
        while (!pronta.load())
            sched_yield();
        escrita e(pasta);
        adiciona_quatro(e);
        std::string arquivo, motivo;
        if (!e.grava(arquivo, motivo)) return 10;
        g_outra_thread = &id;
        g_sinal_rename = SIGTERM;
        g_rename_alvo = 2;
        e.confirma(arquivo, motivo);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(foto(pasta), antes);
    apaga(pasta);
}

// Two processes committing into one folder: the second waits while the first is in the middle of
// its commit, and the folder ends with the second's whole set, never a mix.
TEST(Commit, TwoProcessesIntoOneFolderCommitOneAfterTheOther) {
    const std::string pasta = pasta_nova("dois");
    prepara(pasta, 0xF);
    int aviso[2], libera[2], pronto[2];
    ASSERT_EQ(pipe(aviso), 0);
    ASSERT_EQ(pipe(libera), 0);
    ASSERT_EQ(pipe(pronto), 0);
    auto escreve = [&](const char *quem, int avisa, int espera) {
        escrita e(pasta);
        for (int i = 0; i < 4; i++)
            e.adiciona(kNomes[i], [i, quem](std::FILE *f, std::string &) {
                return std::fprintf(f, "%s %s\n", quem, kNomes[i]) > 0;
            });
        std::string arquivo, motivo;
        if (!e.grava(arquivo, motivo)) return 10;
        g_avisa = avisa;
        g_espera = espera;
        g_rename_alvo = avisa >= 0 ? 1 : -1;
        return e.confirma(arquivo, motivo) ? 0 : 11;
    };
    std::fflush(nullptr);
    const pid_t primeiro = fork();
    if (primeiro == 0) _exit(escreve("first", aviso[1], libera[0]));
    char c = 0;
    ASSERT_EQ(read(aviso[0], &c, 1), 1); // the first has one new file in place and waits
    const pid_t segundo = fork();
    if (segundo == 0) {
        const int r = escreve("second", -1, -1);
        if (write(pronto[1], &c, 1) != 1) _exit(12);
        _exit(r);
    }
    pollfd p{pronto[0], POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 500), 0) << "the second committed into the middle of the first's commit";
    ASSERT_EQ(write(libera[1], &c, 1), 1);
    int s1 = 0, s2 = 0;
    waitpid(primeiro, &s1, 0);
    waitpid(segundo, &s2, 0);
    EXPECT_TRUE(WIFEXITED(s1) && WEXITSTATUS(s1) == 0) << s1;
    EXPECT_TRUE(WIFEXITED(s2) && WEXITSTATUS(s2) == 0) << s2;
    std::map<std::string, std::string> esperado;
    for (const char *n : kNomes)
        esperado[n] = std::string("second ") + n + "\n";
    EXPECT_EQ(foto(pasta), esperado);
    for (int *f : {aviso, libera, pronto}) {
        close(f[0]);
        close(f[1]);
    }
    apaga(pasta);
}

// A run waiting for the folder's lock can still be stopped: SIGTERM ends it by that signal with
// its temporaries removed, and the run it waited for commits its set as usual.
TEST(Commit, ARunWaitingForTheLockStopsByASignalAndLeavesNothing) {
    const std::string pasta = pasta_nova("espera");
    int aviso[2], libera[2];
    ASSERT_EQ(pipe(aviso), 0);
    ASSERT_EQ(pipe(libera), 0);
    std::fflush(nullptr);
    const pid_t primeiro = fork();
    if (primeiro == 0) {
        escrita e(pasta);
        adiciona_quatro(e);
        std::string arquivo, motivo;
        if (!e.grava(arquivo, motivo)) _exit(10);
        g_avisa = aviso[1];
        g_espera = libera[0];
        g_rename_alvo = 1;
        _exit(e.confirma(arquivo, motivo) ? 0 : 11);
    }
    char c = 0;
    ASSERT_EQ(read(aviso[0], &c, 1), 1);
    const pid_t segundo = fork();
    if (segundo == 0) {
        std::signal(SIGTERM, SIG_DFL);
        escrita::protege_sinais();
        escrita e(pasta);
        e.adiciona("other.txt",
                   [](std::FILE *f, std::string &) { return std::fputs("x", f) >= 0; });
        std::string arquivo, motivo;
        if (write(aviso[1], &c, 1) != 1) _exit(12); // its handlers are in place
        _exit(e.grava(arquivo, motivo) && e.confirma(arquivo, motivo) ? 0 : 1);
    }
    ASSERT_EQ(read(aviso[0], &c, 1), 1);
    // Until it is stopped, the second waits: signalled again and again until it ends.
    int s2 = 0;
    while (waitpid(segundo, &s2, WNOHANG) == 0) {
        kill(segundo, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(WIFSIGNALED(s2) && WTERMSIG(s2) == SIGTERM) << s2;
    ASSERT_EQ(write(libera[1], &c, 1), 1);
    int s1 = 0;
    waitpid(primeiro, &s1, 0);
    EXPECT_TRUE(WIFEXITED(s1) && WEXITSTATUS(s1) == 0) << s1;
    std::map<std::string, std::string> esperado;
    for (const char *n : kNomes)
        esperado[n] = std::string("new ") + n + "\n";
    EXPECT_EQ(foto(pasta), esperado);
    for (int *f : {aviso, libera}) {
        close(f[0]);
        close(f[1]);
    }
    apaga(pasta);
}

struct Retirada {
    const char *nome;
    unsigned antigos;     // which of the four names hold an old file
    int rename_que_falha; // -1: none
    int erro_link;
};

class NomesRetirados : public ::testing::TestWithParam<Retirada> {};

// A writing of the first two names that retires the last two: a whole commit leaves the two new
// files alone in the folder; one that fails anywhere, the siblings' step included, leaves every
// name as it was.
TEST_P(NomesRetirados, GoWithTheCommitOrStayWithTheFolderAsItWas) {
    const Retirada q = GetParam();
    const std::string pasta = pasta_nova(std::string("retira_") + q.nome);
    const auto antes = prepara(pasta, q.antigos);
    const int status = no_filho([&] {
        escrita::protege_sinais();
        escrita e(pasta);
        for (int i = 0; i < 2; i++)
            e.adiciona(kNomes[i], [i](std::FILE *f, std::string &) {
                return std::fprintf(f, "new %s\n", kNomes[i]) > 0;
            });
        e.retira(kNomes[2]);
        e.retira(kNomes[3]);
        std::string arquivo, motivo;
        if (!e.grava(arquivo, motivo)) return 10;
        g_rename_alvo = q.rename_que_falha;
        g_erro_rename = EXDEV;
        g_erro_link = q.erro_link;
        return e.confirma(arquivo, motivo) ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    if (q.rename_que_falha < 0) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::map<std::string, std::string> esperado{
            {kNomes[0], std::string("new ") + kNomes[0] + "\n"},
            {kNomes[1], std::string("new ") + kNomes[1] + "\n"}};
        EXPECT_EQ(foto(pasta), esperado);
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(foto(pasta), antes);
    }
    apaga(pasta);
}

// With links the renames are the two new files, then each old sibling moved aside; without,
// each old file of the first two is first renamed aside too.
INSTANTIATE_TEST_SUITE_P(
    Casos, NomesRetirados,
    ::testing::Values(Retirada{"whole_all_old", 0xF, -1, 0}, Retirada{"whole_no_old", 0x0, -1, 0},
                      Retirada{"whole_only_siblings", 0xC, -1, EPERM},
                      Retirada{"first_sibling", 0xF, 2, 0}, Retirada{"last_sibling", 0xF, 3, 0},
                      Retirada{"last_sibling_one_old", 0x8, 2, 0},
                      Retirada{"new_file_aside", 0xF, 3, EPERM},
                      Retirada{"sibling_aside", 0xF, 5, EPERM}),
    [](const ::testing::TestParamInfo<Retirada> &i) { return std::string(i.param.nome); });

} // namespace

struct SyncQueFalha {
    const char *nome;
    int arquivo;        // whose sync fails
    int escritor_falha; // a writer that fails as well (-1: none)
    int espera_ms;      // the sync's wait before it fails
};

class SincroniaQueFalha : public ::testing::TestWithParam<SyncQueFalha> {};

// A file's sync fails while the next file is being written: the writing names that file (the
// first in order that failed, whatever failed after it) with the sync's reason, begins no
// further file once the failure is known, and leaves the folder as it was.
TEST_P(SincroniaQueFalha, NamesTheFirstFileThatFailedAndBeginsNoOther) {
    const SyncQueFalha k = GetParam();
    const std::string pasta = pasta_nova(std::string("sync_") + k.nome);
    const auto antes = prepara(pasta, 0x5);
    static std::atomic<unsigned> g_escritos{0};
    static std::atomic<bool> g_seguinte{false};
    static int g_falha = -1, g_escritor_falha = -1;
    g_escritos = 0;
    g_seguinte = false;
    // The failing sync waits until the next file's writing has begun, if there is a next file.
    g_fsync_aguarda = k.arquivo < 3 ? &g_seguinte : nullptr;
    g_falha = k.arquivo;
    g_escritor_falha = k.escritor_falha;
    g_fsync_nome = kNomes[k.arquivo];
    g_fsync_erro = EIO;
    g_fsync_espera_ms = k.espera_ms;
    g_fsync_falhou = false;
    {
        escrita e(pasta);
        for (int i = 0; i < 4; i++) {
            e.adiciona(kNomes[i], [i](std::FILE *f, std::string &erro) {
                g_escritos |= 1u << i;
                // The file after the failing one is still being written when its sync fails.
                if (i == g_falha + 1) {
                    g_seguinte = true;
                    for (int t = 0; t < 400 && !g_fsync_falhou.load(); t++)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                if (i == g_escritor_falha) {
                    erro = "this writer fails too";
                    return false;
                }
                return std::fprintf(f, "new %s\n", kNomes[i]) > 0;
            });
        }
        std::string arquivo, motivo;
        EXPECT_FALSE(e.grava(arquivo, motivo));
        EXPECT_EQ(arquivo, pasta + "/" + kNomes[k.arquivo]);
        EXPECT_EQ(motivo, std::strerror(EIO));
    }
    g_fsync_nome = nullptr;
    g_fsync_aguarda = nullptr;
    EXPECT_TRUE(g_fsync_falhou.load());
    // Every file up to the one written while the sync failed, and none after it.
    const int ultimo = std::min(k.arquivo + 1, 3);
    EXPECT_EQ(g_escritos.load(), (2u << ultimo) - 1) << k.nome;
    EXPECT_EQ(foto(pasta), antes);
    apaga(pasta);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SincroniaQueFalha,
    ::testing::Values(SyncQueFalha{"first", 0, -1, 0}, SyncQueFalha{"first_slow", 0, -1, 150},
                      SyncQueFalha{"second_then_its_next_writer", 1, 2, 0},
                      SyncQueFalha{"third", 2, -1, 20}, SyncQueFalha{"last", 3, -1, 0}),
    [](const ::testing::TestParamInfo<SyncQueFalha> &i) { return std::string(i.param.nome); });

struct SinalNaSincronia {
    const char *nome;
    int sinal;
    bool ao_criar; // at the next temporary's making (else at a sync itself)
};

class SinalDuranteSincronia : public ::testing::TestWithParam<SinalNaSincronia> {};

// A stopping signal sent to the process while a file is synced on its thread, either during
// that sync or just as the next temporary has been made and is not yet listed, ends the run by
// that signal with the folder as it was: the syncing threads never take it, so it waits for
// the thread that lists the temporaries.
TEST_P(SinalDuranteSincronia, EndsByTheSignalWithTheFolderAsItWas) {
    const SinalNaSincronia k = GetParam();
    const std::string pasta = pasta_nova(std::string("sync_sinal_") + k.nome);
    const auto antes = prepara(pasta, 0x9);
    const int status = no_filho([&] {
        escrita::protege_sinais();
        escrita e(pasta);
        adiciona_quatro(e);
        // The first file's sync lasts while the second's temporary is made and written.
        g_fsync_nome = kNomes[0];
        g_fsync_espera_ms = 300;
        if (k.ao_criar) {
            g_mkstemp_alvo = 1;
            g_sinal_mkstemp = k.sinal;
        } else {
            g_sinal_fsync = k.sinal;
        }
        std::string arquivo, motivo;
        e.grava(arquivo, motivo);
        return 20;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), k.sinal);
    EXPECT_EQ(foto(pasta), antes);
    apaga(pasta);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SinalDuranteSincronia,
    ::testing::Values(SinalNaSincronia{"term_in_a_sync", SIGTERM, false},
                      SinalNaSincronia{"int_in_a_sync", SIGINT, false},
                      SinalNaSincronia{"term_at_a_new_temporary", SIGTERM, true},
                      SinalNaSincronia{"hup_at_a_new_temporary", SIGHUP, true}),
    [](const ::testing::TestParamInfo<SinalNaSincronia> &i) { return std::string(i.param.nome); });
