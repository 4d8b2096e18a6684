// What a companion program says to its user: one-line messages under its name, its own output
// written and checked, and the exit status that goes with each way a run ends.
#ifndef QUELVANOS_MENSAGENS_H
#define QUELVANOS_MENSAGENS_H

#include <functional>
#include <string>

class mensagens {
  public:
    // How a run ends before its end: thrown by `uso`, `falha` and `termina`, caught by `executa`,
    // so that every object on the way is destroyed first (files it was writing go with it).
    struct fim {
        int status;
        std::string erro;  // one line for standard error, without the name and line end; or ""
        std::string saida; // text for standard output; or ""
    };

    // The name every message begins with, e.g. "quelvanos-record".
    static void programa(const char *nome);
    static const std::string &programa();

    // A bad command line: one line on standard error, status 2.
    [[noreturn]] static void uso(const std::string &motivo);
    // A run that cannot go on: the reason on standard error, status 1.
    [[noreturn]] static void falha(const std::string &motivo);
    // A run that has said all it has to say on standard output (--help): status 0.
    [[noreturn]] static void termina(const std::string &saida);

    // `texto` with its control characters and backslashes written as C escapes (\n, \t, \x1b,
    // \\), so that a message echoing it stays one line and says exactly what was given.
    static std::string visivel(const std::string &texto);

    // Writes `texto` to standard output and flushes it. On failure, says on standard error
    // "<quando>: <reason>" and gives status 1; else 0.
    static int escreve_saida(const std::string &texto, const std::string &quando);

    // The summary line of a run whose files are all in place in `pasta`: "<name>: <linha>" on
    // standard output. If it cannot be written, says on standard error that the files are in
    // place but the summary is not, and gives status 1; else 0.
    static int resumo(const std::string &linha, const std::string &pasta);

    // A companion program's whole main(): reopens the standard descriptors that were closed,
    // takes `nome` for its messages and returns what `executa` makes of `corpo(argc, argv)`.
    static int principal(const char *nome, int argc, char *argv[], int (*corpo)(int, char *[]));

    // Runs `corpo` and returns its status. A `fim` thrown from it is said (its output, then its
    // line on standard error) and gives its status, or 1 when that cannot be written; an
    // allocation failure says "out of memory" and gives status 1.
    static int executa(const std::function<int()> &corpo);
};

#endif
