// The real program run as a child process, its standard output read through a pipe.
#ifndef QUELVANOS_TESTS_PROCESSO_H
#define QUELVANOS_TESTS_PROCESSO_H

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

using std::chrono::milliseconds;

// What the child's descriptor `fd` becomes instead of the inherited one: closed (empty path) or
// the file at `caminho`, opened for writing (created and truncated) or, for fd 0, for reading.
struct Redirecao {
    int fd;
    std::string caminho;
};

// A child in a process group of its own, so that whatever it starts ends with it.
class Processo {
  public:
    // `ambiente` entries are "NAME=value" added to (or replacing in) this process's environment.
    // Standard output comes back through a pipe unless a redirection says otherwise.
    Processo(const std::vector<std::string> &argv, const std::vector<std::string> &ambiente = {},
             const std::vector<Redirecao> &redirecoes = {});
    ~Processo();
    Processo(const Processo &) = delete;
    Processo &operator=(const Processo &) = delete;

    // Reads until the output contains `texto`; false on timeout or end of output.
    bool le_ate(const std::string &texto, milliseconds limite);
    // Reads whatever arrives for this long (or until the output ends).
    void le_por(milliseconds tempo);
    const std::string &saida() const { return saida_; }

    void sinal(int s);
    bool vivo();
    // Waits for the end and returns the raw wait status; reads the rest of the output meanwhile.
    std::optional<int> espera(milliseconds limite);
    // Whether any process of the child's group is still there (the child itself once reaped).
    bool grupo_vivo() const;
    // Resident memory of the child in kilobytes, from /proc.
    long rss_kb() const;
    // The child's process id (its /proc entry while it runs).
    pid_t pid() const { return pid_; }

  private:
    bool le_um_pouco(int espera_ms);
    pid_t pid_ = -1;
    int fd_ = -1;
    bool terminou_ = false;
    int status_ = 0;
    std::string saida_;
};

// Exit code of a normal exit, or -1000 - signal for a death by signal.
int codigo(int status);

// "LD_PRELOAD=" naming the library at `caminho`. The loader splits that variable at spaces and
// colons and has no way to quote them, so a library whose path has either (a checkout under
// "My projects", say) is named through a link without them in the temporary folder, made once
// per process and removed when it ends.
std::string pre_carga(const std::string &caminho);

#endif
