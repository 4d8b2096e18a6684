// A companion program's command line: the options it takes, each read strictly into its place,
// with --help and one-line usage errors.
#ifndef QUELVANOS_OPCOES_H
#define QUELVANOS_OPCOES_H

#include "regra.h"

#include <functional>
#include <string>
#include <vector>

class opcoes {
  public:
    // `uso` is the text --help writes; `dica` tells a user where a stray argument (one that is not
    // an option) probably belongs.
    opcoes(std::string uso, std::string dica);

    // Each declaration names an option "--name"; given as "--name VALUE" or "--name=VALUE", its
    // value is checked and stored in `destino` (the last one given wins). Destinations keep their
    // defaults when the option is not given.

    // Any text but the empty one; `o_que` says what it is ("a folder").
    void texto(const std::string &nome, const std::string &o_que, std::string &destino);
    // Digits only (a leading minus where `minimo` is negative), from `minimo` to `maximo`; `nota`
    // is added to the message when the value is refused.
    template <class T>
    void inteiro(const std::string &nome, T minimo, T maximo, T &destino,
                 const std::string &nota = "") {
        inteiro_(nome, static_cast<long long>(minimo), static_cast<long long>(maximo), nota,
                 [&destino](long long v) { destino = static_cast<T>(v); });
    }
    // Digits with at most one decimal point between them (no sign, exponent, nan or inf), from
    // `minimo` to `maximo`.
    void decimal(const std::string &nome, double minimo, double maximo, double &destino);
    // A cell of the grid, "X,Y" with X from 0 to X - 1 and Y from 0 to Y - 1.
    void ponto(const std::string &nome, int &x, int &y);
    // "A-B": whole numbers from `minimo` to `maximo`, A no more than B.
    void faixa(const std::string &nome, long long minimo, long long maximo, long long &de,
               long long &ate);
    // A series of whole numbers from `minimo` (0 or more) to `maximo`: "N" (just N), "A-B" (every
    // number from A to B) or "A-B:S" (A, A + S, A + 2S, ... up to B), A no more than B, S from 1.
    // A single N is stored as N-N:1.
    void serie(const std::string &nome, long long minimo, long long maximo, long long &de,
               long long &ate, long long &passo);
    // Whole numbers from `minimo` (0 or more) to `maximo` in increasing order, each once: one or
    // more items joined by commas, each "N", "A-B", "A-B:S" (as `serie` reads them) or "A-B:xF",
    // the geometric series A, then each count the one before times F rounded half up to a whole
    // number, up to B (B itself only when the series hits it); F above 1 with at most three
    // decimals, A from 1. A series that would repeat a count (1-9:x1.2, as 1 times 1.2 is 1
    // again), items out of order or overlapping are refused. `destino` holds every number.
    void contagens(const std::string &nome, long long minimo, long long maximo,
                   std::vector<long long> &destino);
    // "K/N": part K of N, with 1 <= K <= N <= `maximo`.
    void parte(const std::string &nome, long long maximo, long long &k, long long &n);
    // One of `valores`, exactly.
    void escolha(const std::string &nome, const std::vector<std::string> &valores,
                 std::string &destino);
    // A rule, "key=value,..." or "program" (regra_texto::le); each one given is added to
    // `destino`, in the order of the command line.
    void regra(const std::string &nome, std::vector<::regra> &destino);
    // A file of rules, one a line (blanks around it, empty lines and "#" to the line's end left
    // out), each added to `destino` as `regra` adds one, in the file's order. A file that cannot
    // be read is a failure (mensagens::falha), a line that is no rule a usage error naming the
    // file, the line and the key.
    void regras(const std::string &nome, std::vector<::regra> &destino);
    // An option without a value; it sets `destino` to true.
    void chave(const std::string &nome, bool &destino);

    // Reads argv[1] onwards. "--help" writes the usage and "--version" the program's name and
    // version, and each ends the run (mensagens::termina); a bad argument ends it with a usage
    // error (mensagens::uso).
    void le(int argc, const char *const argv[]) const;

  private:
    struct opcao {
        std::string nome;
        bool com_valor;
        // Checks the value and stores it; a usage error when it is refused.
        std::function<void(const std::string &)> guarda;
    };
    void inteiro_(const std::string &nome, long long minimo, long long maximo,
                  const std::string &nota, const std::function<void(long long)> &guarda);
    void declara(const std::string &nome, bool com_valor,
                 std::function<void(const std::string &)> guarda);

    std::string uso_;
    std::string dica_;
    std::vector<opcao> opcoes_;
};

#endif
