// The companion programs' messages, checked writes and exit statuses.
#include "mensagens.h"

#include "inicio.h"
#include "visivel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

std::string &nome_do_programa() {
    static std::string nome = "quelvanos";
    return nome;
}

// The whole of `texto` on `f`, flushed: 0, or the reason it could not be written.
int escreve(std::FILE *f, const std::string &texto) {
    errno = 0;
    const bool escrito = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
    const bool descarregado = std::fflush(f) == 0;
    if (escrito && descarregado) return 0;
    return errno != 0 ? errno : EIO;
}

// "<name>: <line>\n" on standard error, the line made visible: 0 or the reason.
int diz_erro(const std::string &linha) {
    return escreve(stderr, nome_do_programa() + ": " + mensagens::visivel(linha) + "\n");
}

} // namespace

void mensagens::programa(const char *nome) {
    nome_do_programa() = nome;
}

const std::string &mensagens::programa() {
    return nome_do_programa();
}

void mensagens::uso(const std::string &motivo) {
    throw fim{2, motivo + " (see --help)", ""};
}

void mensagens::falha(const std::string &motivo) {
    throw fim{1, motivo, ""};
}

void mensagens::termina(const std::string &saida) {
    throw fim{0, "", saida};
}

std::string mensagens::visivel(const std::string &texto) {
    return ::visivel(texto);
}

int mensagens::escreve_saida(const std::string &texto, const std::string &quando) {
    const int erro = escreve(stdout, texto);
    if (erro == 0) return 0;
    diz_erro(quando + ": " + std::strerror(erro));
    return 1;
}

int mensagens::resumo(const std::string &linha, const std::string &pasta) {
    return escreve_saida(nome_do_programa() + ": " + linha + "\n",
                         "the files are in place in " + pasta +
                             ", but this summary could not be written");
}

int mensagens::principal(const char *nome, int argc, char *argv[], int (*corpo)(int, char *[])) {
    // First of all: a file opened later must not take the number of a closed standard descriptor.
    inicio::garante_descritores_padrao();
    programa(nome);
    return executa([&] { return corpo(argc, argv); });
}

int mensagens::executa(const std::function<int()> &corpo) {
    try {
        return corpo();
    } catch (const fim &f) {
        int status = f.status;
        if (!f.saida.empty() && escreve_saida(f.saida, "cannot write to standard output") != 0)
            status = 1;
        if (!f.erro.empty() && diz_erro(f.erro) != 0) status = 1;
        return status;
    } catch (const std::bad_alloc &) {
        // Nothing here may allocate: the message goes out as it is, unbuffered.
        const std::string &nome = nome_do_programa();
        std::fwrite(nome.data(), 1, nome.size(), stderr);
        std::fputs(": out of memory\n", stderr);
        return 1;
    }
}
