#!/usr/bin/env bash
# Builds the game for phone browsers into build-web/ and serves it.
#
#   bash scripts/web.sh                  build, then serve on http://127.0.0.1:8027/
#   bash scripts/web.sh --host 0.0.0.0   serve on every address (a phone on the same network)
#   bash scripts/web.sh --port 9000      another port
#   bash scripts/web.sh --build          build only
#   bash scripts/web.sh --test           build, then run the browser test and benchmark
#
# Installs what is missing from Debian's packages (as root; otherwise it prints the
# apt-get line), builds the C and C++ libraries for the web from Debian's source
# packages once (web/deps.sh, kept in build-web/deps), makes the game's content with
# a desktop build (build-web/native), and links the browser build (build-web/app)
# into build-web/www.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
host=127.0.0.1
port=8027
while (($#)); do
  case "$1" in
    --build) mode=build ;;
    --test) mode=test ;;
    --host) host="${2:?--host needs an address}"; shift ;;
    --host=*) host="${1#--host=}" ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    --port=*) port="${1#--port=}" ;;
    -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "web.sh: --port needs a number from 1 to 65535" >&2
  exit 2
fi

web_packages=(emscripten dpkg-dev ninja-build)
# Node.js may come from elsewhere than Debian (it brings npm then); only a missing one is installed.
command -v node >/dev/null || web_packages+=(nodejs)
if [[ "$mode" == test ]]; then
  web_packages+=(chromium)
  command -v npm >/dev/null || web_packages+=(npm)
fi
bash scripts/setup.sh "${web_packages[@]}"

# Debian's emscripten runs its JS optimiser with the node on PATH; when that node
# is not Debian's own it does not look in Debian's folder of JS modules.
if ! node -e 'require.resolve("acorn")' >/dev/null 2>&1 && [[ -d /usr/share/nodejs/acorn ]]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi

jobs="$(nproc)"
((jobs > 6)) && jobs=6
export WOOF_JOBS="$jobs"
out="$PWD/build-web"
mkdir -p "$out"
timings="$out/timings.txt"
: >"$timings"
step() { # name, command...
  local name="$1" start=$SECONDS
  shift
  "$@"
  echo "$name $((SECONDS - start))" >>"$timings"
}

# 1. The libraries, from Debian's sources (cached).
step deps bash web/deps.sh "$out" >/dev/null
prefix="$out/deps/prefix"

# 2. The content (and, for the benchmark, the same screens drawn natively).
native_targets=(content)
bench=OFF
if [[ "$mode" == test ]]; then
  native_targets+=(bench)
  bench=ON
fi
native_build() {
  cmake -S . -B "$out/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWOOF_TESTS=OFF \
    -DWOOF_BENCH="$bench" >/dev/null
  cmake --build "$out/native" --target "${native_targets[@]}" -j"$jobs"
}
step native native_build

# 3. The browser build.
web_build() {
  emcmake cmake -S . -B "$out/app" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWOOF_TESTS=OFF \
    -DWOOF_BENCH=OFF -DWOOF_WEB_DEPS="$prefix" -DWOOF_WEB_RESOURCES="$out/native/Resources" \
    -DWOOF_WEB_OUTPUT="$out/www" >"$out/app-configure.log" 2>&1 ||
    { tail -30 "$out/app-configure.log" >&2; exit 1; }
  cmake --build "$out/app" -j"$jobs"
}
step web web_build
echo "The web build is in build-web/www/"

case "$mode" in
  build) ;;
  serve)
    exec node web/tools/serve.mjs --root "$out/www" --host "$host" --port "$port"
    ;;
  test)
    # puppeteer-core drives the system's Chromium; it brings no browser of its own.
    node_dir="$out/node"
    if [[ ! -f "$node_dir/node_modules/.package-lock.json" ]] ||
      ! cmp -s web/tests/package-lock.json "$node_dir/package-lock.json"; then
      mkdir -p "$node_dir"
      cp web/tests/package.json web/tests/package-lock.json "$node_dir/"
      (cd "$node_dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
    fi
    export WOOF_WWW="$out/www" WOOF_NODE_MODULES="$node_dir/node_modules"
    export WOOF_NATIVE_BENCH="$out/native/bench/bench"
    step test node --test --test-reporter=spec web/tests/
    ;;
esac
