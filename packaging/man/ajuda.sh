#!/bin/sh
# A companion's own --help as help2man reads it: the same text, reshaped only where help2man
# looks for structure (a capitalised "Usage:", each usage form on one line, "or:" before a second
# form, an "Options:" heading before the first option). Run as: ajuda.sh PROGRAM --help.
set -eu
programa=$1
shift
"$programa" "$@" | awk '
  NR == 1 { sub(/^usage: /, "Usage: "); linha = $0; uso = 1; next }
  uso && /^ +\[/ { sub(/^ +/, " "); linha = linha $0; next }
  uso && /^ +quelvanos/ { print linha; sub(/^ +/, "   or: "); linha = $0; next }
  uso { print linha; uso = 0 }
  !opcoes && /^  --[a-z]/ { print "Options:"; opcoes = 1 }
  { print }
  END { if (uso) print linha }
'
