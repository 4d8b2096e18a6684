// Child processes for the program-level tests: fork, exec with extra environment, pipe, wait.
#include "processo.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts a program in its own process group and lets a test follow its output, signal it and
// collect its status. Reading goes through le_um_pouco, which appends to saida_ and sets fd_ to -1
// once the pipe ends. vivo reaps the child, storing status_ and setting terminou_, which sinal and
// the destructor then consult. espera combines the two, draining the pipe while it waits so that a
// child with much output cannot block on a full one.
extern char **environ;

Processo::Processo(const std::vector<std::string> &argv, const std::vector<std::string> &ambiente,
                   const std::vector<Redirecao> &redirecoes) {
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; e++) {
        const std::string atual = *e;
        // Only the text before the first '=' is compared: "TMPDIR=/x" in ambiente drops an
        // inherited "TMPDIR=/tmp", so the child sees one value.
        const std::string nome = atual.substr(0, atual.find('='));
        bool trocado = false;
        for (const std::string &novo : ambiente)
            if (novo.substr(0, novo.find('=')) == nome) trocado = true;
        if (!trocado) env.push_back(atual);
    }
    env.insert(env.end(), ambiente.begin(), ambiente.end());

    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);
        // Whatever the test runner ignored or blocked, the child starts as a shell would start it.
        std::signal(SIGPIPE, SIG_DFL);
        sigset_t nenhum;
        sigemptyset(&nenhum);
        sigprocmask(SIG_SETMASK, &nenhum, nullptr);
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        // These run after the pipe is placed on descriptor 1, so an entry for 1 replaces the pipe.
        for (const Redirecao &r : redirecoes) {
            if (r.caminho.empty()) {
                close(r.fd);
                continue;
            }
            const int f = r.fd == 0 ? open(r.caminho.c_str(), O_RDONLY)
                                    : open(r.caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (f < 0) _exit(126);
            // If an earlier entry closed r.fd, open may return that very number; closing f would
            // then undo the redirection.
            if (f != r.fd) {
                dup2(f, r.fd);
                close(f);
            }
        }
        std::vector<char *> a, e;
        for (const std::string &s : argv)
            a.push_back(const_cast<char *>(s.c_str()));
        a.push_back(nullptr);
        for (const std::string &s : env)
            e.push_back(const_cast<char *>(s.c_str()));
        e.push_back(nullptr);
        execve(a[0], a.data(), e.data());
        // Reached only when execve fails. _exit skips static destructors and exit handlers, so the
        // forked copy cannot remove links that the parent still uses.
        _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_); // also here, so the group exists before we signal it
    // While the parent holds a write end, read would never report the end of the output.
    close(fds[1]);
    fd_ = fds[0];
    fcntl(fd_, F_SETFL, O_NONBLOCK);
}

Processo::~Processo() {
    if (pid_ > 0) {
        // The whole group: an Xvfb or a program that a script started must not outlive the test.
        kill(-pid_, SIGKILL);
        if (!terminou_) waitpid(pid_, &status_, 0);
    }
    if (fd_ >= 0) close(fd_);
}

bool Processo::grupo_vivo() const {
    // Signal 0 delivers nothing and only checks that the group exists.
    return pid_ > 0 && kill(-pid_, 0) == 0;
}

// True means more output may come, which includes a timeout with nothing read; false means the
// pipe is finished.
bool Processo::le_um_pouco(int espera_ms) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, espera_ms) <= 0) return true;
    char buf[65536];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
        saida_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    close(fd_);
    fd_ = -1;
    return false;
}

// The whole of saida_ is searched each time, so text split between two reads is found, and text
// read earlier matches at once.
bool Processo::le_ate(const std::string &texto, milliseconds limite) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (saida_.find(texto) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= fim || !le_um_pouco(20)) {
            return saida_.find(texto) != std::string::npos;
        }
    }
    return true;
}

void Processo::le_por(milliseconds tempo) {
    const auto fim = std::chrono::steady_clock::now() + tempo;
    while (std::chrono::steady_clock::now() < fim && le_um_pouco(20)) {
    }
}

void Processo::sinal(int s) {
    if (pid_ > 0 && !terminou_) kill(pid_, s);
}

bool Processo::vivo() {
    if (pid_ <= 0 || terminou_) return false;
    // waitpid hands over the status only once, so terminou_ has to remember it.
    if (waitpid(pid_, &status_, WNOHANG) == pid_) terminou_ = true;
    return !terminou_;
}

std::optional<int> Processo::espera(milliseconds limite) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (vivo()) {
        if (std::chrono::steady_clock::now() >= fim) return std::nullopt;
        // Once the output has ended le_um_pouco returns at once, and the sleep keeps this loop
        // from spinning.
        if (!le_um_pouco(10)) std::this_thread::sleep_for(milliseconds(10));
    }
    while (le_um_pouco(0) && fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        // Stops when the pipe is empty but still open, as when a descendant keeps the write end.
        if (poll(&p, 1, 0) <= 0) break;
    }
    if (pid_ <= 0) return std::nullopt;
    return status_;
}

long Processo::rss_kb() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string chave;
    while (in >> chave) {
        if (chave == "VmRSS:") {
            long kb = -1;
            in >> kb;
            return kb;
        }
    }
    return -1;
}

int codigo(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Exit codes are 0 to 255, so signals stay distinct: signal 9 gives -1009.
    if (WIFSIGNALED(status)) return -1000 - WTERMSIG(status);
    return -2000;
}

namespace {

// The links pre_carga has made, removed at the process's exit.
struct Elos {
    std::map<std::string, std::string> de;
    Elos() = default;
    Elos(const Elos &) = delete;
    Elos &operator=(const Elos &) = delete;
    ~Elos() {
        for (const auto &e : de)
            unlink(e.second.c_str());
    }
};

} // namespace

std::string pre_carga(const std::string &caminho) {
    if (caminho.find_first_of(" \t\n:") == std::string::npos) return "LD_PRELOAD=" + caminho;
    static Elos elos;
    // The lookup inserts the entry before size() is read below, so the first link is numbered 1.
    std::string &nome = elos.de[caminho];
    if (nome.empty()) {
        const char *tmp = std::getenv("TMPDIR");
        nome = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quelvanos_preload_" +
               std::to_string(getpid()) + "_" + std::to_string(elos.de.size()) + ".so";
        unlink(nome.c_str());
        if (symlink(caminho.c_str(), nome.c_str()) != 0) nome = caminho;
    }
    return "LD_PRELOAD=" + nome;
}
