// Headless Chromium over --remote-debugging-pipe: JSON messages ended by a NUL byte, commands on
// the child's descriptor 3, answers and events on its descriptor 4.
#include "explorer_test_navegador.h"

#include "chromium.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using relogio = std::chrono::steady_clock;
// How long one command waits for its answer. abre starts a second wait of the same length for the
// page's load event.
const std::chrono::seconds kEspera(60);

// Appends one code point as one to four bytes: the lead byte carries the length and the top bits,
// each following byte six more. U+00E9 becomes 0xC0|3 and 0x80|0x29, that is C3 A9.
void utf8(std::string &s, unsigned c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The four digits are copied out first because strtoul would otherwise run on into any hex digits
// after them. Text that is not hex gives 0.
unsigned hex4(const std::string &s, std::size_t i) {
    return static_cast<unsigned>(std::strtoul(s.substr(i, 4).c_str(), nullptr, 16));
}

// The integer member `"id":N` a message opens with, or -1 for an event.
int id_da_resposta(const std::string &m) {
    // The member must open the message, as an "id" further in may belong to something else. The
    // prefix is six characters long, so the number starts at offset 6.
    if (m.rfind("{\"id\":", 0) != 0) return -1;
    return static_cast<int>(std::strtol(m.c_str() + 6, nullptr, 10));
}

} // namespace

// Quotes s as a JSON string, quotes included, ready to be joined into a command's params. Bytes
// from 0x80 up pass unchanged, so s must already be UTF-8.
std::string json_texto(const std::string &s) {
    std::string r = "\"";
    for (char c : s) {
        // Where char is signed, a UTF-8 byte would be negative and pass for a control character
        // below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            r += '\\';
            r += c;
        } else if (u < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", u);
            r += b;
        } else {
            r += c;
        }
    }
    return r + "\"";
}

// A text search, not a parser: it takes the first member of that name at any depth, and only if
// its value is a string with no space after the colon. Quotes inside JSON strings are escaped, so
// text that merely quotes such a member does not match. A missing member and an empty value both
// give "".
std::string json_membro(const std::string &json, const std::string &chave) {
    const std::string procura = "\"" + chave + "\":\"";
    std::size_t i = json.find(procura);
    if (i == std::string::npos) return "";
    i += procura.size();
    std::string r;
    while (i < json.size() && json[i] != '"') {
        char c = json[i++];
        // Plain characters are copied as they are, and so is a backslash that ends the input with
        // nothing to escape.
        if (c != '\\' || i >= json.size()) {
            r += c;
            continue;
        }
        c = json[i++];
        switch (c) {
        case 'n':
            r += '\n';
            break;
        case 't':
            r += '\t';
            break;
        case 'r':
            r += '\r';
            break;
        case 'b':
            r += '\b';
            break;
        case 'f':
            r += '\f';
            break;
        case 'u': {
            unsigned u = hex4(json, i);
            i += 4;
            if (u >= 0xD800 && u < 0xDC00 && json.compare(i, 2, "\\u") == 0) {
                const unsigned baixo = hex4(json, i + 2);
                i += 6;
                u = 0x10000 + ((u - 0xD800) << 10) + (baixo - 0xDC00);
            }
            utf8(r, u);
            break;
        }
        default: // \" \\ \/
            r += c;
        }
    }
    return r;
}

std::string Navegador::binario() {
    return chromium();
}

// Starts the browser, then opens and attaches to a tab. Nothing is thrown: a step that fails
// returns early, before ok_ is set at the end.
Navegador::Navegador(const std::string &pasta, int largura, int altura) : pasta_(pasta) {
    const std::string bin = binario();
    if (bin.empty()) {
        erro_ = "no chromium on PATH (scripts/setup installs Debian's; or set QUELVANOS_CHROMIUM)";
        return;
    }
    int comandos[2];
    int respostas[2];
    // Close-on-exec keeps the parent's ends out of the browser. If it inherited the writing end of
    // its own command pipe, it would never see end of file when the parent closes para_.
    if (pipe2(comandos, O_CLOEXEC) != 0 || pipe2(respostas, O_CLOEXEC) != 0) {
        erro_ = "pipe failed";
        return;
    }
    std::vector<std::string> args{bin,
                                  "--headless",
                                  "--remote-debugging-pipe",
                                  "--disable-gpu",
                                  "--no-first-run",
                                  "--no-default-browser-check",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--disable-quic",
                                  "--disable-extensions",
                                  "--disable-dev-shm-usage",
                                  "--allow-file-access-from-files",
                                  "--user-data-dir=" + pasta + "/perfil",
                                  "--window-size=" + std::to_string(largura) + "," +
                                      std::to_string(altura)};
    // Chromium's sandbox cannot start as root; users run it with theirs.
    if (geteuid() == 0) args.emplace_back("--no-sandbox");
    args.emplace_back("about:blank");
    // argv points into the strings of args, so args must not change from here on. It and the log
    // path are built before the fork, leaving the child little more than system calls.
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = pasta + "/chromium.err";

    pid_ = fork();
    if (pid_ == 0) {
        // The child leads a new process group whose id is its pid, so one signal to the negative
        // pid reaches its helpers too.
        setpgid(0, 0);
        // An ignored signal stays ignored across exec, and the parent ignores SIGPIPE once it has
        // started one browser.
        signal(SIGPIPE, SIG_DFL);
        // Descriptors 3 and 4 are the pipe's ends by convention; move them out of the way first.
        const int leitura = fcntl(comandos[0], F_DUPFD, 10);
        const int escrita = fcntl(respostas[1], F_DUPFD, 10);
        // Without the copies from 10 up, a respostas[1] that happened to be descriptor 3 would be
        // overwritten here before it was used. dup2 also leaves 3 and 4 without close-on-exec, so
        // they survive execv.
        dup2(leitura, 3);
        dup2(escrita, 4);
        const int nulo = open("/dev/null", O_RDONLY);
        dup2(nulo, 0);
        // Both output streams go to the file that log() reads, emptied at each start.
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 1);
        dup2(err, 2);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and buffered output
        // inherited from the test; the parent notices through the closed pipe when its first
        // command fails.
        _exit(127);
    }
    // The parent must drop the child's ends, or read would never report end of file after the
    // browser dies. para_ and de_ are set before the fork is checked so that the destructor closes
    // them in either case.
    close(comandos[0]);
    close(respostas[1]);
    para_ = comandos[1];
    de_ = respostas[0];
    if (pid_ < 0) {
        erro_ = "fork failed";
        return;
    }
    // Writing to a browser that has died then fails with an error that comando reports, instead of
    // killing the test. The setting holds for the whole process.
    signal(SIGPIPE, SIG_IGN);

    // One tab of our own, attached flat so that its commands carry its session id.
    std::string r;
    if (!comando("Target.createTarget", "{\"url\":\"about:blank\"}", r, true)) return;
    const std::string alvo = json_membro(r, "targetId");
    if (!comando("Target.attachToTarget",
                 "{\"targetId\":" + json_texto(alvo) + ",\"flatten\":true}", r, true))
        return;
    // From here on, commands not meant for the browser itself carry this id. The three enable
    // commands turn on the events that ouve and abre depend on.
    sessao_ = json_membro(r, "sessionId");
    ok_ = !sessao_.empty() && comando("Runtime.enable", "{}", r) &&
          comando("Page.enable", "{}", r) && comando("Log.enable", "{}", r);
}

Navegador::~Navegador() {
    if (pid_ > 0) {
        std::string r;
        // Asked only of a browser that started properly; one that never answered would cost the
        // full kEspera here.
        if (ok_) comando("Browser.close", "{}", r, true);
        // 50 tries 100 ms apart give the browser about five seconds to leave by itself.
        for (int i = 0; i < 50; i++) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            usleep(100000);
        }
        if (pid_ > 0) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        // Helpers of its group that outlived it.
        kill(-pid_, SIGKILL);
    }
    if (para_ >= 0) close(para_);
    if (de_ >= 0) close(de_);
}

// Gives an empty string when the file does not exist, as when the browser was never started.
std::string Navegador::log() const {
    std::ifstream in(pasta_ + "/chromium.err");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes the next message from buffer_, reading more only when no complete one is there. One read
// may bring several messages or part of one, so the remainder stays for the next call. A message
// already buffered is returned even past limite. False means timeout, end of file or an error,
// with m untouched.
bool Navegador::le_mensagem(std::string &m, relogio::time_point limite) {
    for (;;) {
        const std::size_t fim = buffer_.find('\0');
        if (fim != std::string::npos) {
            m = buffer_.substr(0, fim);
            buffer_.erase(0, fim + 1);
            return true;
        }
        // Worked out anew on each turn, so partial reads and interrupted calls do not extend the
        // deadline.
        const auto falta =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - relogio::now()).count();
        if (falta <= 0) return false;
        pollfd p{de_, POLLIN, 0};
        const int n = poll(&p, 1, static_cast<int>(falta));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        char b[65536];
        const ssize_t lidos = read(de_, b, sizeof b);
        if (lidos < 0 && errno == EINTR) continue;
        if (lidos <= 0) return false;
        buffer_.append(b, static_cast<std::size_t>(lidos));
    }
}

// Handles whatever is not the awaited answer. Uncaught exceptions, and errors, warnings and failed
// assertions, are kept whole in queixas_; every message leaves its method name in eventos_, where
// abre looks for the load event.
void Navegador::ouve(const std::string &m) {
    const std::string metodo = json_membro(m, "method");
    if (metodo == "Runtime.exceptionThrown") queixas_.push_back(m);
    if (metodo == "Runtime.consoleAPICalled") {
        const std::string tipo = json_membro(m, "type");
        if (tipo == "error" || tipo == "warning" || tipo == "assert") queixas_.push_back(m);
    }
    if (metodo == "Log.entryAdded") {
        const std::string nivel = json_membro(m, "level");
        if (nivel == "error" || nivel == "warning") queixas_.push_back(m);
    }
    eventos_.push_back(metodo);
}

// Sends one command and reads until the answer with its id arrives, handing everything before it
// to ouve. params must already be valid JSON, as it is inserted unchanged. resposta is written
// only on success; otherwise erro_ says why.
bool Navegador::comando(const std::string &metodo, const std::string &params, std::string &resposta,
                        bool do_navegador) {
    const int id = ++id_;
    std::string m =
        "{\"id\":" + std::to_string(id) + ",\"method\":\"" + metodo + "\",\"params\":" + params;
    if (!do_navegador && !sessao_.empty()) m += ",\"sessionId\":" + json_texto(sessao_);
    m += "}";
    m.push_back('\0');
    // A pipe may accept only part of a long message, so the rest is sent from where the last write
    // stopped.
    for (std::size_t feito = 0; feito < m.size();) {
        const ssize_t n = write(para_, m.data() + feito, m.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            erro_ = "the browser's pipe is closed";
            return false;
        }
        feito += static_cast<std::size_t>(n);
    }
    // One deadline for the whole wait: a steady stream of events does not renew it.
    const auto limite = relogio::now() + kEspera;
    for (std::string r; le_mensagem(r, limite);) {
        if (id_da_resposta(r) != id) {
            ouve(r);
            continue;
        }
        // A refused command has an "error" object and no "result". Both are checked because a
        // successful result may itself contain a member called error.
        if (r.find("\"error\":{") != std::string::npos &&
            r.find("\"result\":") == std::string::npos) {
            erro_ = metodo;
            erro_ += ": ";
            erro_ += r;
            return false;
        }
        resposta = r;
        return true;
    }
    erro_ = metodo + ": no answer from the browser";
    return false;
}

// Loads url and waits for its load event. antes, if given, runs in the new document before the
// page's own scripts, and is registered only after the blank page so that it does not run there.
bool Navegador::abre(const std::string &url, const std::string &antes) {
    // From the same page with another fragment the browser would only scroll, loading nothing:
    // leave it first.
    if (url != "about:blank" && !abre("about:blank")) return false;
    std::string r;
    std::string script;
    if (!antes.empty()) {
        if (!comando("Page.addScriptToEvaluateOnNewDocument",
                     "{\"source\":" + json_texto(antes) + "}", r))
            return false;
        script = json_membro(r, "identifier");
    }
    // The blank page's load event must not be mistaken for the one awaited below.
    eventos_.clear();
    const bool navegou = comando("Page.navigate", "{\"url\":" + json_texto(url) + "}", r);
    bool carregou = false;
    if (navegou) {
        const auto limite = relogio::now() + kEspera;
        // The load event may arrive before the answer to Page.navigate; comando has then already
        // passed it to ouve, and waiting for another would time out.
        for (const std::string &e : eventos_)
            carregou = carregou || e == "Page.loadEventFired";
        for (std::string m; !carregou && le_mensagem(m, limite);) {
            ouve(m);
            carregou = json_membro(m, "method") == "Page.loadEventFired";
        }
        if (!carregou) erro_ = "the page did not load: " + url;
    }
    // Done even after a failed load, or the script would run again in every page opened later.
    if (!script.empty()) {
        std::string ignorada;
        const std::string e = erro_;
        if (!comando("Page.removeScriptToEvaluateOnNewDocument",
                     "{\"identifier\":" + json_texto(script) + "}", ignorada))
            return false;
        erro_ = e;
    }
    return navegou && carregou;
}

// Evaluates js in the page, waiting for the result if it is a promise. The result must be a
// string, so other values have to be converted in js, for example with JSON.stringify. valor
// changes only on success.
bool Navegador::avalia(const std::string &js, std::string &valor) {
    std::string r;
    if (!comando("Runtime.evaluate",
                 "{\"expression\":" + json_texto(js) +
                     ",\"awaitPromise\":true,\"returnByValue\":true,\"userGesture\":true}",
                 r))
        return false;
    // A script that throws still counts as an answered command, so comando returned true and the
    // exception has to be looked for in the answer.
    if (r.find("\"exceptionDetails\":") != std::string::npos) {
        erro_ = json_membro(r, "description");
        if (erro_.empty()) erro_ = r;
        return false;
    }
    if (json_membro(r, "type") != "string") {
        erro_ = "not a string: " + r.substr(0, 400);
        return false;
    }
    valor = json_membro(r, "value");
    return true;
}

// A click is three events at one point, with the move first so that the page sees the pointer
// arrive before the press. The first one to fail stops the rest. Modifier 8 is Shift.
bool Navegador::clica(double x, double y, bool shift) {
    std::string r;
    const std::string comum =
        ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
        ",\"button\":\"left\",\"clickCount\":1,\"modifiers\":" + (shift ? "8" : "0") + "}";
    return comando("Input.dispatchMouseEvent", "{\"type\":\"mouseMoved\"" + comum, r) &&
           comando("Input.dispatchMouseEvent", "{\"type\":\"mousePressed\"" + comum, r) &&
           comando("Input.dispatchMouseEvent", "{\"type\":\"mouseReleased\"" + comum, r);
}

bool Navegador::move(double x, double y) {
    std::string r;
    return comando("Input.dispatchMouseEvent",
                   "{\"type\":\"mouseMoved\",\"x\":" + std::to_string(x) +
                       ",\"y\":" + std::to_string(y) + ",\"button\":\"none\"}",
                   r);
}

// size() counts bytes, so " " or "a" carries text while "Enter", or a lone accented letter of two
// UTF-8 bytes, sends only the key events.
bool Navegador::tecla(const std::string &key, const std::string &code, int codigo_windows) {
    std::string r;
    const std::string comum = ",\"key\":" + json_texto(key) + ",\"code\":" + json_texto(code) +
                              ",\"windowsVirtualKeyCode\":" + std::to_string(codigo_windows) + "}";
    // A printable key (space) also types its text, as a keyboard's would.
    const std::string texto = key.size() == 1 ? ",\"text\":" + json_texto(key) : "";
    return comando("Input.dispatchKeyEvent", "{\"type\":\"keyDown\"" + texto + comum, r) &&
           comando("Input.dispatchKeyEvent", "{\"type\":\"keyUp\"" + comum, r);
}

// expressao must yield the file input element. It is evaluated without returnByValue so that the
// answer holds a handle, objectId, instead of a copy; null has no handle and ends in the error
// below.
bool Navegador::escolhe_arquivos(const std::string &expressao,
                                 const std::vector<std::string> &caminhos) {
    std::string r;
    if (!comando("Runtime.evaluate", "{\"expression\":" + json_texto(expressao) + "}", r))
        return false;
    const std::string objeto = json_membro(r, "objectId");
    if (objeto.empty()) {
        erro_ = "no element: " + expressao + ": " + r.substr(0, 300);
        return false;
    }
    std::string lista = "[";
    for (const std::string &c : caminhos)
        lista += json_texto(c) + ",";
    // Drops the comma after the last path. With no paths the list is just "[", which must stay to
    // make "[]".
    if (lista.size() > 1) lista.pop_back();
    lista += "]";
    return comando("DOM.setFileInputFiles",
                   "{\"files\":" + lista + ",\"objectId\":" + json_texto(objeto) + "}", r);
}

// Sent without the tab's session id, since the download folder is set on the browser.
bool Navegador::baixa_em(const std::string &pasta) {
    std::string r;
    return comando("Browser.setDownloadBehavior",
                   "{\"behavior\":\"allow\",\"downloadPath\":" + json_texto(pasta) + "}", r, true);
}

// Zero for both sizes removes the override and returns to the window's own size; any other pair
// fixes the viewport at one device pixel per CSS pixel.
bool Navegador::tela(int largura, int altura) {
    std::string r;
    if (largura == 0 && altura == 0)
        return comando("Emulation.clearDeviceMetricsOverride", "{}", r);
    return comando("Emulation.setDeviceMetricsOverride",
                   "{\"width\":" + std::to_string(largura) + ",\"height\":" +
                       std::to_string(altura) + ",\"deviceScaleFactor\":1,\"mobile\":false}",
                   r);
}

// The image stays in base64, as the protocol sends it. An answer without image data counts as
// failure.
bool Navegador::captura(int x, int y, int largura, int altura, std::string &png_base64) {
    std::string r;
    if (!comando("Page.captureScreenshot",
                 "{\"format\":\"png\",\"clip\":{\"x\":" + std::to_string(x) +
                     ",\"y\":" + std::to_string(y) + ",\"width\":" + std::to_string(largura) +
                     ",\"height\":" + std::to_string(altura) + ",\"scale\":1}}",
                 r))
        return false;
    png_base64 = json_membro(r, "data");
    return !png_base64.empty();
}

// Touch emulation is on only around the tap, so later clicks act as a mouse again. touchEnd lists
// the fingers still down, hence its empty list.
bool Navegador::toca(double x, double y) {
    std::string r;
    const std::string ponto = "[{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}]";
    return comando("Emulation.setTouchEmulationEnabled", "{\"enabled\":true,\"maxTouchPoints\":1}",
                   r) &&
           comando("Input.dispatchTouchEvent",
                   "{\"type\":\"touchStart\",\"touchPoints\":" + ponto + "}", r) &&
           comando("Input.dispatchTouchEvent", "{\"type\":\"touchEnd\",\"touchPoints\":[]}", r) &&
           comando("Emulation.setTouchEmulationEnabled", "{\"enabled\":false}", r);
}
