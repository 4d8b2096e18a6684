#!/usr/bin/env bash
# The companions' bash completions through bash and bash-completion themselves: installed by
# cmake --install where bash-completion's loader finds them, loaded on first use, and completing
# each option its --help lists, the values of --vary, a folder after --out and a table after
# --from, and nothing where a number is due.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
# What the completion sees when it is asked: a folder with a subfolder, tables plain and
# compressed, and other files.
mkdir -p "$scratch/cwd/saida"
touch "$scratch/cwd/tabela.csv" "$scratch/cwd/notas.txt" "$scratch/cwd/mundos.csv.zst" \
  "$scratch/cwd/mundos.csv.gz" "$scratch/cwd/mundos.zst"

# Completes the words of a command line whose last word is being typed, as bash does on Tab:
# bash-completion's loader finds the command's completion by its name, then that runs.
cat >"$scratch/completa.bash" <<'EOF'
source /usr/share/bash-completion/bash_completion
completa() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  complete -p "$1" >/dev/null 2>&1 || _completion_loader "$1"
  local funcao
  funcao=$(complete -p "$1" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
  [ -n "$funcao" ] || { echo "no completion found for $1" >&2; return 1; }
  "$funcao" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd ' ' -
}
EOF

failed=0
# The command line as typed (its last word is the one being completed) | what Tab offers.
while IFS='|' read -r line expected; do
  [ -n "$line" ] || continue
  read -ra words <<<"$line"
  [[ $line == *' ' ]] && words+=("")
  got=$(cd "$scratch/cwd" && env -i HOME="$scratch" PATH="$build:/usr/bin:/bin" \
    XDG_DATA_DIRS="$scratch/prefix/share" bash --norc --noprofile -c \
    'source "$0"; completa "$@"' "$scratch/completa.bash" "${words[@]}" 2>&1) || true
  if [ "$got" != "$expected" ]; then
    echo "completion test: '$line' offers '$got', not '$expected'" >&2
    failed=1
  fi
done <<EOF
quelvanos-sweep --va|--vary
quelvanos-sweep --vary |none start target
quelvanos-sweep --vary s|start
quelvanos-sweep --vary t|target
quelvanos-sweep --vary=s|start
quelvanos-sweep --table |csv gzip none zstd
quelvanos-sweep --table g|gzip
quelvanos-record --out=|saida
quelvanos-sweep --out |saida
quelvanos-sweep --from |mundos.csv.gz mundos.csv.zst saida tabela.csv
quelvanos-sweep --stride |
quelvanos-sweep --seeds |
quelvanos-sweep --stride 2 --ou|--out
quelvanos-record --out |saida
quelvanos-record --fps |
quelvanos-record --sc|--scale
quelvanos-record --s|--scale --seed --start
quelvanos-record --target 90,30 --h|--help --hold
EOF

# With nothing typed yet after a dash, every option its --help lists, and only those.
for p in quelvanos-record quelvanos-sweep; do
  expected=$("$build/$p" --help | grep -oE '^ +--[a-z-]+' | tr -d ' ' | sort -u | paste -sd ' ' -)
  got=$(cd "$scratch/cwd" && env -i HOME="$scratch" PATH="$build:/usr/bin:/bin" \
    XDG_DATA_DIRS="$scratch/prefix/share" bash --norc --noprofile -c \
    'source "$0"; completa "$@"' "$scratch/completa.bash" "$p" - 2>&1) || true
  got=$(tr ' ' '\n' <<<"$got" | sort -u | paste -sd ' ' -)
  if [ "$got" != "$expected" ]; then
    echo "completion test: '$p -' offers '$got', not every option of --help: '$expected'" >&2
    failed=1
  fi
done

# Every option whose usage lists its values ("[--vary target|start|none]") offers those values
# (those of its first appearance: the usage form for --from offers fewer).
for p in quelvanos-record quelvanos-sweep; do
  while read -r option values; do
    expected=$(tr '|' '\n' <<<"$values" | sort | paste -sd ' ' -)
    got=$(cd "$scratch/cwd" && env -i HOME="$scratch" PATH="$build:/usr/bin:/bin" \
      XDG_DATA_DIRS="$scratch/prefix/share" bash --norc --noprofile -c \
      'source "$0"; completa "$@"' "$scratch/completa.bash" "$p" "$option" "" 2>&1) || true
    if [ "$got" != "$expected" ]; then
      echo "completion test: '$p $option ' offers '$got', not its usage's values '$expected'" >&2
      failed=1
    fi
  done < <("$build/$p" --help | grep -oE '\[--[a-z-]+ [a-z0-9]+(\|[a-z0-9]+)+\]' | tr -d '[]' | awk '!seen[$1]++')
done

[ "$failed" -eq 0 ] || exit 1
echo "completion test: ok"
