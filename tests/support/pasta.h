// Scratch folders for the tests of programs that write files: a fresh one, and what it holds.
#ifndef QUELVANOS_TESTS_PASTA_H
#define QUELVANOS_TESTS_PASTA_H

#include <map>
#include <string>

// A fresh, empty folder under the test's temporary directory, named for this process and `nome`.
std::string pasta_nova(const std::string &nome);

// Every entry of `pasta` with its content, byte for byte: a folder's as "<folder>", a link's as
// "<link>" (hidden entries included, so a temporary left behind shows).
std::map<std::string, std::string> foto(const std::string &pasta);

// Removes `caminho` and everything below it.
void apaga(const std::string &caminho);

#endif
