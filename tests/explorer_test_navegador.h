// Headless Chromium driven over its DevTools pipe, for the explorer's tests: open a page from
// disk, evaluate script in it, click with the real mouse, and hear every console error.
#ifndef QUELVANOS_TESTS_EXPLORER_TEST_NAVEGADOR_H
#define QUELVANOS_TESTS_EXPLORER_TEST_NAVEGADOR_H

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class Navegador {
  public:
    // Starts Chromium headless with a fresh profile in `pasta` (which must exist) and a page of
    // `largura` x `altura` CSS pixels. `ok()` says whether it answered.
    Navegador(const std::string &pasta, int largura = 1280, int altura = 900);
    ~Navegador();
    Navegador(const Navegador &) = delete;
    Navegador &operator=(const Navegador &) = delete;

    bool ok() const { return ok_; }
    // Why the last command failed.
    const std::string &erro() const { return erro_; }

    // Opens `url` in the tab and waits for its load event; `antes`, when given, runs in the page
    // before any of the page's own script (for this load only).
    bool abre(const std::string &url, const std::string &antes = "");
    // Evaluates `js` in the page, waiting for it if it is a promise; the value must be a string,
    // which comes back. False with the exception's text in erro() otherwise.
    bool avalia(const std::string &js, std::string &valor);
    // A real left click (pressed, released) at page coordinates in CSS pixels; `shift` held.
    bool clica(double x, double y, bool shift = false);
    // A finger's tap at page coordinates, on a screen that takes touch for the while.
    bool toca(double x, double y);
    // The real mouse moved to page coordinates, no button held.
    bool move(double x, double y);
    // A real key pressed and released: its `key` value, `code` and Windows key code.
    bool tecla(const std::string &key, const std::string &code, int codigo_windows);
    // Sets the files of the <input type=file> that `expressao` evaluates to, as a person picking
    // them would (its change event fires).
    bool escolhe_arquivos(const std::string &expressao, const std::vector<std::string> &caminhos);
    // Downloads go to `pasta` from now on, without asking.
    bool baixa_em(const std::string &pasta);
    // The page laid out for a screen of `largura` x `altura` CSS pixels; 0 x 0 puts back the
    // window's own.
    bool tela(int largura, int altura);
    // What the tab shows of page coordinates (x, y, largura, altura), a PNG in base64.
    bool captura(int x, int y, int largura, int altura, std::string &png_base64);

    // Console errors and warnings, uncaught exceptions and the browser's own error log entries,
    // as their JSON, since the start.
    const std::vector<std::string> &queixas() const { return queixas_; }
    // Chromium's own standard error, for a failure message.
    std::string log() const;

    static std::string binario();

  private:
    // Sends a command (to the tab's session unless `do_navegador`) and waits for its answer.
    bool comando(const std::string &metodo, const std::string &params, std::string &resposta,
                 bool do_navegador = false);
    // Reads one message; false on timeout or a closed pipe.
    bool le_mensagem(std::string &m, std::chrono::steady_clock::time_point limite);
    void ouve(const std::string &m);

    pid_t pid_ = -1;
    int para_ = -1; // we write commands here (its fd 3)
    int de_ = -1;   // it writes answers here (its fd 4)
    std::string pasta_;
    std::string buffer_;
    std::string sessao_;
    int id_ = 0;
    bool ok_ = false;
    std::string erro_;
    std::vector<std::string> queixas_;
    std::vector<std::string> eventos_;
};

// The JSON string literal of `s`, quotes included.
std::string json_texto(const std::string &s);
// The value of the first string member named `chave` in `json` (unescaped), or "" when none.
std::string json_membro(const std::string &json, const std::string &chave);

#endif
