#!/usr/bin/env bash
# Builds the C and C++ libraries the game links, for the browser, from Debian's
# source packages: SDL2, SDL2_image (PNG and JPEG through the stb_image it ships),
# SDL2_mixer (Ogg Vorbis through its stb_vorbis), SDL2_ttf with FreeType, jsoncpp,
# pugixml, and the stb headers. Everything lands in one prefix inside the build
# folder and is reused while the source version and this recipe stay the same.
#
#   bash web/deps.sh BUILD_DIR     (BUILD_DIR/deps/prefix is the result)
#
# `apt-get source` needs deb-src entries. Rather than change the system's apt
# configuration, this keeps an apt setup of its own in BUILD_DIR/deps/apt: a
# deb-src line for every deb line the system already has, its own package lists
# and no lock on the system's. So it needs neither root nor a changed machine.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(mkdir -p "$1" && cd "$1" && pwd)"
deps="$build/deps"
prefix="$deps/prefix"
jobs="${WOOF_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}"
mkdir -p "$deps/src" "$deps/build" "$deps/stamps" "$prefix"

# The source packages, in build order. A name here is a Debian source package.
packages=(libstb freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf libjsoncpp pugixml)

# Bump when a recipe below changes, so every cached library is rebuilt.
recipe_version=3

say() { echo "web deps: $*"; }

# --- apt's own configuration -------------------------------------------------
apt_dir="$deps/apt"
apt_opts=(
  -o "Dir::Etc::sourcelist=$apt_dir/none.list"
  -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)

write_apt_sources() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/none.list"
  local out="$apt_dir/sources.list.d/woofdales-src.sources" tmp
  tmp="$(mktemp)"
  # deb822 files: every stanza of Types: deb becomes the same stanza for deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Enabled: *no/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$tmp"
  done
  # One-line files: "deb URI SUITE COMPONENTS" becomes "deb-src ...".
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  for f in "${lists[@]}"; do
    [[ -f "$f" ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f" >>"$apt_dir/sources.list.d/woofdales-src.list.tmp"
  done
  mv "$tmp" "$out"
  if [[ -f "$apt_dir/sources.list.d/woofdales-src.list.tmp" ]]; then
    mv "$apt_dir/sources.list.d/woofdales-src.list.tmp" "$apt_dir/sources.list.d/woofdales-src.list"
  fi
  if ! grep -qs 'deb-src' "$apt_dir"/sources.list.d/*; then
    echo "web deps: the system's apt configuration names no Debian archive to take sources from" >&2
    exit 1
  fi
}

apt_ready=0
ensure_apt() {
  ((apt_ready)) && return
  if [[ ! -f "$apt_dir/updated.stamp" ]] || [[ -n "$(find "$apt_dir/updated.stamp" -mmin +1440 2>/dev/null)" ]]; then
    say "adding deb-src entries of its own (in $apt_dir, the system's apt configuration is untouched)"
    write_apt_sources
    apt-get "${apt_opts[@]}" -qq update
    touch "$apt_dir/updated.stamp"
  fi
  apt_ready=1
}

# The version the archive offers of a source package.
source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk -v p="$1" '
    $1 == "Package:" { cur = $2 } $1 == "Version:" && cur == p { print $2; exit }'
}

# Fetches and unpacks (with Debian's patches applied) into deps/src/NAME; prints the folder.
fetch_source() {
  local name="$1" version="$2" dest="$deps/src/$1"
  if [[ -f "$dest/.woof-version" ]] && [[ "$(cat "$dest/.woof-version")" == "$version" ]]; then
    echo "$dest"
    return
  fi
  rm -rf "$dest" "$deps/src/$name.dl"
  mkdir -p "$deps/src/$name.dl"
  (cd "$deps/src/$name.dl" && apt-get "${apt_opts[@]}" -qq source "$name=$version" >/dev/null 2>&1) || {
    echo "web deps: apt-get source $name=$version failed" >&2
    exit 1
  }
  local unpacked
  unpacked="$(find "$deps/src/$name.dl" -mindepth 1 -maxdepth 1 -type d | head -1)"
  mv "$unpacked" "$dest"
  rm -rf "$deps/src/$name.dl"
  echo "$version" >"$dest/.woof-version"
  echo "$dest"
}

emcmake_build() {
  local name="$1" src="$2"
  shift 2
  local dir="$deps/build/$name"
  rm -rf "$dir"
  emcmake cmake -S "$src" -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir.log" 2>&1 ||
    { tail -40 "$dir.log" >&2; exit 1; }
  cmake --build "$dir" -j"$jobs" >>"$dir.log" 2>&1 || { tail -40 "$dir.log" >&2; exit 1; }
  cmake --install "$dir" >>"$dir.log" 2>&1 || { tail -40 "$dir.log" >&2; exit 1; }
}

build_package() {
  local name="$1" src="$2"
  case "$name" in
    libstb)
      # Header-only: the headers the engine includes, as the -dev package lays them out.
      mkdir -p "$prefix/include/stb"
      cp "$src"/*.h "$prefix/include/stb/"
      ;;
    freetype)
      emcmake_build "$name" "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
      ;;
    libsdl2)
      emcmake_build "$name" "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
      ;;
    libsdl2-image)
      # Only the formats the game ships; stb_image decodes them, miniz writes PNG.
      emcmake_build "$name" "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
        -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF
      ;;
    libsdl2-mixer)
      emcmake_build "$name" "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
      ;;
    libsdl2-ttf)
      emcmake_build "$name" "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF
      ;;
    libjsoncpp)
      emcmake_build "$name" "$src" -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
        -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF -DJSONCPP_WITH_CMAKE_PACKAGE=ON
      ;;
    pugixml)
      emcmake_build "$name" "$src" -DPUGIXML_BUILD_TESTS=OFF
      ;;
    *)
      echo "web deps: no recipe for $name" >&2
      exit 1
      ;;
  esac
}

# A package is rebuilt when its source version, the recipe or anything built
# before it changed: the stamp chains the earlier stamps.
chain=""
rebuild_rest=0
for name in "${packages[@]}"; do
  stamp="$deps/stamps/$name"
  recorded=""
  [[ -f "$stamp" ]] && recorded="$(cat "$stamp")"
  # Skip the archive entirely when everything is cached from an earlier run.
  if ((!rebuild_rest)) && [[ "$recorded" == "$chain$name="*"/r$recipe_version" ]] &&
    [[ "${WOOF_DEPS_REFRESH:-0}" != 1 ]]; then
    chain="$recorded;"
    continue
  fi
  ensure_apt
  version="$(source_version "$name")"
  if [[ -z "$version" ]]; then
    echo "web deps: the archive offers no source package $name" >&2
    exit 1
  fi
  want="$chain$name=$version/r$recipe_version"
  if ((!rebuild_rest)) && [[ "$recorded" == "$want" ]]; then
    chain="$want;"
    continue
  fi
  say "building $name $version for the web"
  src="$(fetch_source "$name" "$version")"
  start=$SECONDS
  build_package "$name" "$src"
  echo "$want" >"$stamp"
  say "$name built in $((SECONDS - start)) s"
  chain="$want;"
  rebuild_rest=1
done
echo "$prefix"
