// Scratch folders for the file-writing tests.
#include "pasta.h"

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Creates, lists and deletes the scratch folders that tests write into. pasta_nova builds the path
// from the process id and the given name, then runs apaga on it before creating it, so leftovers
// of an earlier use cannot show up. foto looks one level deep and returns a sorted map that can be
// compared whole, while apaga recurses.
std::string pasta_nova(const std::string &nome) {
    std::string p = ::testing::TempDir();
    p += "quelvanos_" + std::to_string(getpid()) + "_" + nome;
    apaga(p);
    mkdir(p.c_str(), 0755);
    return p;
}

std::map<std::string, std::string> foto(const std::string &pasta) {
    std::map<std::string, std::string> m;
    DIR *d = opendir(pasta.c_str());
    if (d == nullptr) return m;
    while (const dirent *e = readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string caminho = pasta;
        caminho += "/" + n;
        struct stat st {};
        // lstat looks at the link itself, so a dangling link is still recorded and its target is
        // not read.
        lstat(caminho.c_str(), &st);
        if (S_ISDIR(st.st_mode)) {
            m[n] = "<folder>";
        } else if (S_ISLNK(st.st_mode)) {
            m[n] = "<link>";
        } else {
            std::ifstream in(caminho, std::ios::binary);
            m[n] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    closedir(d);
    return m;
}

void apaga(const std::string &caminho) {
    struct stat st {};
    if (lstat(caminho.c_str(), &st) != 0) return;
    // A link to a folder fails this test and is unlinked below, leaving its target's contents
    // alone.
    if (S_ISDIR(st.st_mode)) {
        if (DIR *d = opendir(caminho.c_str())) {
            while (const dirent *e = readdir(d)) {
                const std::string n = e->d_name;
                if (n == "." || n == "..") continue;
                std::string dentro = caminho;
                dentro += "/" + n;
                apaga(dentro);
            }
            closedir(d);
        }
        rmdir(caminho.c_str());
    } else {
        unlink(caminho.c_str());
    }
}
