// Files written into one folder all together or not at all: each beside its final name first,
// then every final name replaced in one commit that is undone whole if any part of it fails; and
// a run stopped by a signal leaves the folder as it was.
#ifndef QUELVANOS_ESCRITA_H
#define QUELVANOS_ESCRITA_H

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class escrita {
  public:
    // Writes one file's content to `arquivo`; false, with `erro` set, when it cannot.
    using escritor = std::function<bool(std::FILE *arquivo, std::string &erro)>;

    // 0 when `pasta` is an existing folder, else the reason (ENOTDIR for anything else there).
    static int verifica_pasta(const std::string &pasta);

    // From here on SIGINT, SIGTERM, SIGHUP and SIGPIPE stop the run: the temporary files of the
    // writing under way are removed, then the signal takes its default action, so the process
    // ends as killed by it. A signal that was ignored when the program started stays ignored (as
    // under nohup). SIGXFSZ is ignored, so a file size limit fails a write instead of killing.
    // Call it after anything that installs handlers of its own (SDL_Init does, unless told not
    // to).
    static void protege_sinais();

    // A thread running `corpo` with the stopping signals held back for all its life, so that
    // they reach the thread that lists the temporaries, which holds them back only while it
    // makes one and lists it: a helper thread taking one in between would leave that
    // temporary behind. Throws std::system_error when the system starts no thread.
    static std::thread fio(std::function<void()> corpo);

    // A new empty file in `pasta`, open for reading and writing, that has no name there: it
    // goes with its last descriptor however the process ends, SIGKILL included, so it needs no
    // cleaning. Where the file system makes no such files, the name `.<nome>.quelvanos-XXXXXX`
    // mkstemp(3)
    // gives it is removed at once, with the stopping signals held back in between. -1 with errno
    // set when neither can be made.
    static int sem_nome(const std::string &pasta, const std::string &nome);

    // A writing into `pasta`; only one may be under way at a time.
    explicit escrita(std::string pasta);
    // Removes the temporary files that were not committed.
    ~escrita();
    escrita(const escrita &) = delete;
    escrita &operator=(const escrita &) = delete;

    // A file named `nome` in the folder (no slash), written by `escreve`, in commit order.
    void adiciona(const std::string &nome, escritor escreve);
    // A name of the program's set that this run does not write: whatever file an earlier run
    // left there goes in the same commit (moved aside, deleted once everything is in place, put
    // back if the commit is undone), so the folder never holds a set of two runs.
    void retira(const std::string &nome);

    // Writes every file to a new temporary `.<nome>.quelvanos-XXXXXX` in the folder, flushed,
    // synced to disk and closed, readable as the umask allows. Each temporary is held by a lock
    // for as long as the process lives; one that cannot be (no descriptor left for the lock)
    // fails here before anything is written into it, as does a folder that could be locked but
    // is not. The writers run one after another on the calling thread; each file, once written
    // and flushed, is synced and closed on a thread of its own while the next ones are written,
    // and this returns only when every sync has ended.
    // False on a failure, with `arquivo` the final path of the first file in order that failed
    // and `motivo` its reason (once a failure is known no further file is begun); the
    // temporaries are then gone.
    bool grava(std::string &arquivo, std::string &motivo);

    // Puts every temporary in the place of its final name, all or nothing: each old file is kept
    // aside until the last rename has succeeded, and put back if one fails (or if a stopping
    // signal came meanwhile, which then takes effect with the folder as it was). Holds an
    // exclusive flock(2) on the folder meanwhile, so commits of several processes into one
    // folder come one after the other; a folder that could be locked but is not (no descriptor
    // left) fails the commit with nothing replaced. False with `arquivo` and `motivo` set when
    // nothing was replaced; true when everything was. From a true return on, the stopping signals
    // end nothing: the run goes on to its end (a write they interrupt fails with EINTR, and SIGPIPE
    // makes a write to a closed pipe fail with EPIPE), so its status says the files are there.
    //
    // SIGKILL, which nothing can catch, in the commit leaves each name holding its old file or
    // its new one (a name given to retira() its old file or nothing), every old file that left
    // its name and every new file not yet at its name as `.<nome>.quelvanos-XXXXXX` beside them,
    // and no lock. The next commit puts one whole set in place again and removes those hidden
    // files that no live run holds (restos() names them); nothing else in the folder.
    bool confirma(std::string &arquivo, std::string &motivo);

    // The final path of the i-th file, and its size once committed (-1 if unknown).
    const std::string &caminho(std::size_t i) const { return arquivos_.at(i).final; }
    long long tamanho(std::size_t i) const;
    // The names given to retira() whose earlier file the commit removed, in their order.
    std::vector<std::string> removidos() const;
    // What the commit removed of killed runs' temporaries, by name, in the folder's order.
    const std::vector<std::string> &restos() const { return restos_; }
    // "; removed what a killed run left: .a, .b and .c", or "" when the commit removed nothing of
    // it: said in the summary, so that no file goes from the folder without a word.
    std::string restos_removidos() const;

  private:
    struct arquivo_ {
        std::string nome;
        std::string final;
        escritor escreve;
        std::vector<char> temporario; // the path, NUL-terminated; empty when there is none
        std::vector<char> guardado;   // where the old file waits during the commit
        bool tinha = false;           // a file stood at the final name before the commit
        bool ligado = false;          // the old file kept as a second link, still in place too
        bool trocado = false;         // the new file is at the final name (or the name is empty)
        bool retirado = false;        // not written: only an old file there goes
        bool removido = false;        // retired, and an earlier file there went with the commit
        int trava = -1;               // holds the temporary's flock(2) while this run lives
    };
    void esquece_temporarios();
    void desfaz();
    bool confirma_(std::string &arquivo, std::string &motivo);
    // Whether `nome` is a hidden `.<nome>.quelvanos-XXXXXX` of one of this writing's names.
    bool resto(const std::string &nome) const;
    // Removes such files that no live run holds: what runs killed by SIGKILL left.
    void limpa_restos();
    // Keeps the old file at a's name aside (as a second link where it may, unless `afasta`).
    bool guarda_antigo(arquivo_ &a, bool afasta, int &erro);

    std::string pasta_;
    std::vector<arquivo_> arquivos_;
    std::vector<std::string> restos_;
};

#endif
