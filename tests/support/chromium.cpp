// Finding the browser the page tests drive.
#include "chromium.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

// Returns QUELVANOS_CHROMIUM unchecked if it is set and not empty. Otherwise it tries each PATH
// directory in order, chromium before chromium-browser, and takes the first that is executable.
std::string chromium() {
    if (const char *c = std::getenv("QUELVANOS_CHROMIUM"); c != nullptr && *c != '\0') return c;
    if (const char *path = std::getenv("PATH")) {
        std::stringstream lista(path);
        for (std::string d; std::getline(lista, d, ':');) {
            for (const char *nome : {"chromium", "chromium-browser"}) {
                std::string c = d + "/" + nome;
                if (access(c.c_str(), X_OK) == 0) return c;
            }
        }
    }
    return "";
}
