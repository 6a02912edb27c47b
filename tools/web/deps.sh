#!/usr/bin/env bash
# Builds the web build's libraries (SDL2, Bullet, SQLite, mbedtls) from Debian source packages
# with emscripten, into PREFIX. Each library is built once: a stamp file per library and
# source version keeps it across runs, so only a clean build folder pays for them.
# Usage: tools/web/deps.sh BUILD_DIR
set -euo pipefail

BUILD_DIR=$(realpath -m "$1")
SRC_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
DEPS="$BUILD_DIR/deps"
PREFIX="$DEPS/prefix"
JOBS=${REEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
mkdir -p "$DEPS/src" "$PREFIX/include" "$PREFIX/lib"

fail() {
    echo "reel web: $*" >&2
    exit 1
}

# The build's own apt configuration: the machine's Debian entries as source entries, with
# their own lists folder, so that the machine's apt set-up is left as it was.
APT="$DEPS/apt"
apt_opts=(-o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/sources.list.d"
    -o "Dir::State=$APT/state" -o "Dir::Cache=$APT/cache" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root" -o "Acquire::Languages=none")

write_apt_sources() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || fail "cannot tell the Debian release from /etc/os-release"
    mkdir -p "$APT/sources.list.d" "$APT/state/lists/partial" "$APT/cache/archives/partial"
    : >"$APT/sources.list"
    # One-line entries: the binary entries of this release become source entries.
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        awk -v rel="$codename" '$1 == "deb" && $0 ~ rel { $1 = "deb-src"; print }' "$list" >>"$APT/sources.list"
    done
    # deb822 entries: each stanza of this release, with its types set to source.
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        awk -v rel="$codename" '
            function flush() { if (text != "" && keep) print text "\n"; text = ""; keep = 0 }
            /^[ \t]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ { $0 = "Types: deb-src" }
            /^Suites:/ && $0 ~ rel { keep = 1 }
            /^Enabled:[ \t]*no/ { keep = 0; disabled = 1 }
            { text = text (text == "" ? "" : "\n") $0 }
            END { flush() }' "$sources" >"$APT/sources.list.d/$(basename "$sources")"
    done
    grep -qs . "$APT/sources.list" "$APT/sources.list.d"/* ||
        fail "no Debian package source of release $codename found in /etc/apt to take source packages from"
}

apt_source() { # package -> prints the unpacked folder
    local package=$1 dir
    dir=$(find "$DEPS/src" -maxdepth 1 -type d -name "$package-*" | head -1)
    if [ -z "$dir" ]; then
        if [ ! -f "$APT/updated" ]; then
            write_apt_sources
            apt-get "${apt_opts[@]}" update -qq >&2 || fail "apt-get update of the build's source entries failed"
            touch "$APT/updated"
        fi
        command -v dpkg-source >/dev/null || fail "dpkg-source is missing (Debian package dpkg-dev)"
        # Unpacked aside and moved in whole: an interrupted download leaves no half folder.
        local unpack="$DEPS/unpack-$package"
        rm -rf "$unpack"
        mkdir -p "$unpack"
        # Lists kept from an earlier build may name a version the archive no longer has.
        (cd "$unpack" && apt-get "${apt_opts[@]}" source -qq "$package" >&2) ||
            { apt-get "${apt_opts[@]}" update -qq >&2 && (cd "$unpack" && apt-get "${apt_opts[@]}" source -qq "$package" >&2); } ||
            fail "apt-get source $package failed"
        dir=$(find "$unpack" -maxdepth 1 -type d -name "$package-*" | head -1)
        [ -n "$dir" ] || fail "apt-get source $package unpacked no folder"
        mv "$dir" "$DEPS/src/"
        rm -rf "$unpack"
        dir="$DEPS/src/$(basename "$dir")"
    fi
    echo "$dir"
}

# A library counts as built while its stamp and its archive are both there.
built() { [ -f "$DEPS/$1.done" ] && [ -f "$PREFIX/lib/$2" ]; }
mark_built() { touch "$DEPS/$1.done"; }

# Emscripten's node runs the compiler's helper scripts; Debian keeps their modules here.
export NODE_PATH=/usr/share/nodejs
CFLAGS_WEB="-O2"

if ! built sdl2 libSDL2.a; then
    echo "reel web: building SDL2 for the web" >&2
    src=$(apt_source libsdl2)
    rm -rf "$DEPS/build-sdl2"
    mkdir -p "$DEPS/build-sdl2" "$PREFIX/include/SDL2"
    # SDL carries its configuration for emscripten (include/SDL_config_emscripten.h): its own
    # configure step would link a program for each of some 160 checks, minutes on two cores.
    # The sources of the emscripten, dummy and generic back ends, and every driver-neutral
    # file; the other drivers' files are left out (their own #if would empty them anyway).
    (cd "$src" && ls src/*.c src/{atomic,audio,cpuinfo,events,haptic,hidapi,joystick,libm,locale,misc,power,render,sensor,stdlib,thread,timer,video}/*.c \
        src/audio/{disk,dummy,emscripten}/*.c src/file/SDL_rwops.c src/filesystem/emscripten/*.c \
        src/haptic/dummy/*.c src/joystick/{emscripten,virtual,hidapi}/*.c src/loadso/dlopen/*.c \
        src/{locale,misc,power}/emscripten/*.c src/render/*/*.c src/sensor/dummy/*.c src/thread/generic/*.c \
        src/timer/unix/*.c src/video/{emscripten,yuv2rgb}/*.c) >"$DEPS/build-sdl2/sources" 2>"$DEPS/sdl2.log" ||
        fail "the SDL2 source package lacks a folder the web build takes, see $DEPS/sdl2.log"
    (cd "$src" && xargs -P "$JOBS" -I{} sh -c 'emcc '"$CFLAGS_WEB"' -Iinclude -c "$1" -o "$0/$(echo "$1" | tr / _).o" || exit 255' \
        "$DEPS/build-sdl2" {} <"$DEPS/build-sdl2/sources") >>"$DEPS/sdl2.log" 2>&1 ||
        fail "compiling SDL2 failed, see $DEPS/sdl2.log"
    rm -f "$PREFIX/lib/libSDL2.a"
    emar rcs "$PREFIX/lib/libSDL2.a" "$DEPS/build-sdl2"/*.o
    cp "$src"/include/*.h "$PREFIX/include/SDL2/"
    mark_built sdl2
fi

if ! built bullet libBulletDynamics.a; then
    echo "reel web: building Bullet for the web" >&2
    src=$(apt_source bullet)
    rm -rf "$DEPS/build-bullet"
    emcmake cmake -S "$src" -B "$DEPS/build-bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_CXX_FLAGS="$CFLAGS_WEB" -DBUILD_SHARED_LIBS=OFF \
        -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
        -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
        -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >"$DEPS/bullet.log" 2>&1 ||
        fail "configuring Bullet failed, see $DEPS/bullet.log"
    cmake --build "$DEPS/build-bullet" -j "$JOBS" --target LinearMath BulletCollision BulletDynamics \
        >>"$DEPS/bullet.log" 2>&1 || fail "building Bullet failed, see $DEPS/bullet.log"
    mkdir -p "$PREFIX/include/bullet"
    (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
    for lib in LinearMath BulletCollision BulletDynamics; do
        cp "$(find "$DEPS/build-bullet" -name "lib$lib.a" | head -1)" "$PREFIX/lib/" ||
            fail "Bullet built no lib$lib.a, see $DEPS/bullet.log"
    done
    mark_built bullet
fi

if ! built sqlite3 libsqlite3.a; then
    echo "reel web: building SQLite for the web" >&2
    src=$(apt_source sqlite3)
    rm -rf "$DEPS/build-sqlite3"
    mkdir -p "$DEPS/build-sqlite3"
    # The source package holds the full tree; its configure script writes the amalgamation.
    (cd "$DEPS/build-sqlite3" && "$src/configure" --disable-tcl --disable-readline >"$DEPS/sqlite3.log" 2>&1 &&
        make sqlite3.c >>"$DEPS/sqlite3.log" 2>&1) || fail "making the SQLite amalgamation failed, see $DEPS/sqlite3.log"
    emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$DEPS/build-sqlite3/sqlite3.c" \
        -o "$DEPS/build-sqlite3/sqlite3.o" >>"$DEPS/sqlite3.log" 2>&1 || fail "compiling SQLite failed, see $DEPS/sqlite3.log"
    emar rcs "$PREFIX/lib/libsqlite3.a" "$DEPS/build-sqlite3/sqlite3.o"
    cp "$DEPS/build-sqlite3/sqlite3.h" "$PREFIX/include/"
    mark_built sqlite3
fi

if ! built mbedtls libmbedcrypto.a; then
    echo "reel web: building mbedtls for the web" >&2
    src=$(apt_source mbedtls)
    rm -rf "$DEPS/build-mbedtls"
    mkdir -p "$DEPS/build-mbedtls"
    # The cipher needs AES and Base64 alone: a few KB instead of a whole crypto library.
    for unit in aes base64 platform_util constant_time; do
        [ -f "$src/library/$unit.c" ] || continue
        emcc -O2 -I"$src/include" -c "$src/library/$unit.c" -o "$DEPS/build-mbedtls/$unit.o" \
            >>"$DEPS/mbedtls.log" 2>&1 || fail "compiling mbedtls failed, see $DEPS/mbedtls.log"
    done
    emar rcs "$PREFIX/lib/libmbedcrypto.a" "$DEPS/build-mbedtls"/*.o
    cp -r "$src/include/mbedtls" "$PREFIX/include/"
    [ -d "$src/include/psa" ] && cp -r "$src/include/psa" "$PREFIX/include/"
    mark_built mbedtls
fi

# Header-only libraries and the desktop GL declarations (the loader's function types) come
# from the machine's Debian packages; emscripten has its own C library and KHR headers.
HEADERS="$DEPS/host-include"
mkdir -p "$HEADERS/GL"
for header in glm nlohmann stb GL/glcorearb.h; do
    [ -e "/usr/include/$header" ] || fail "/usr/include/$header is missing (its Debian package is in ./reel's list)"
    ln -sfn "/usr/include/$header" "$HEADERS/$header"
done
echo "reel web: libraries ready in $PREFIX" >&2
