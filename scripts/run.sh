#!/usr/bin/env bash
# Installs what is missing, builds the editor for use and starts it on the
# bundled sample, copied once into the user's documents folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZUP_RUN_BUILD_DIR:-$root/build-release}

bash "$root/scripts/setup.sh"

. "$root/scripts/ccache-env.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUP_BUILD_TESTS=OFF -DZUP_BUILD_BENCH=OFF
cmake --build "$build" --target zup zup-depparser

# The documents folder the program itself proposes: the desktop's documents
# directory when one is configured, else ~/Documents.
documents_folder() {
    local dirs=${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs line
    if [ -r "$dirs" ]; then
        line=$(grep -E '^XDG_DOCUMENTS_DIR=' "$dirs" | tail -n 1 || true)
        if [ -n "$line" ]; then
            line=${line#XDG_DOCUMENTS_DIR=}
            line=${line//\"/}
            line=${line/\$HOME/$HOME}
            echo "${line%/}"
            return
        fi
    fi
    echo "$HOME/Documents"
}

documents=$(documents_folder)
sample="$documents/vending-machine.zup"
mkdir -p "$documents"
if [ ! -e "$sample" ]; then
    cp "$root/samples/vending-machine.zup" "$sample"
    chmod u+w "$sample"
    echo "Copied the sample to $sample"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: start the editor in a graphical session, or run under xvfb-run." >&2
    echo "The program is $build/zup; the sample is $sample." >&2
    exit 1
fi
exec "$build/zup" "$sample"
