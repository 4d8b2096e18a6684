#!/usr/bin/env bash
# A tree without the page tests' npm packages (exported by git archive, built without
# scripts/setup): configuring registers no page test, which would only fail for a missing module,
# and says what to run; once the packages are there, the next build registers them all.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/tree"
mkdir "$tree"
tar -C "$source_dir" --exclude=./build --exclude='./build-*' --exclude=./.git \
  --exclude=./tests/navegadores/node_modules -cf - . | tar -C "$tree" -xf -

out=$(cmake -S "$tree" -B "$scratch/b" -G Ninja -DQUELVANOS_BENCH=OFF 2>&1) ||
  { echo "configure failed without the npm packages: $out" >&2; exit 1; }
grep -q "not registered: .*run scripts/setup" <<<"$out" ||
  { echo "configure did not say what to run: $out" >&2; exit 1; }
listed=$(ctest --test-dir "$scratch/b" -N)
if grep -q 'Paginas' <<<"$listed"; then
  echo "page tests registered though their npm packages are missing:" >&2
  grep 'Paginas' <<<"$listed" >&2
  exit 1
fi

# With the packages in place (those of this tree, where scripts/setup put them), the build
# brings the tests in by itself.
if [ -d "$source_dir/tests/navegadores/node_modules/puppeteer-core" ] && command -v node >/dev/null; then
  ln -s "$source_dir/tests/navegadores/node_modules" "$tree/tests/navegadores/node_modules"
  # Ninja's own check of the configure step: what any build runs first.
  cmake --build "$scratch/b" --target build.ninja >/dev/null 2>&1
  n=$(ctest --test-dir "$scratch/b" -N | grep -c 'Paginas\.' || true)
  [ "$n" -ge 4 ] || { echo "with the packages there, $n page tests are registered" >&2; exit 1; }
fi
echo "page tests without their packages: ok"
