# Sourced by the build scripts: one compiler cache for every build of every checkout. The
# build files themselves give ccache its base folder and the settings that let objects made
# with precompiled headers be cached.
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/zup-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-15G}
