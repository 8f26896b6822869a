#!/usr/bin/env bash
# Builds the browser version into build/web/: index.html with its script
# and module (satranc-<hash>.js, satranc-<hash>.wasm; to be served), and
# satranc.html, the same page in one file that plays when opened from
# disk, and README.txt saying so. Installs what is missing.
#
#   tools/dist/web.sh            build
#   tools/dist/web.sh --serve [PORT]   build, then serve build/web on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup/deps.sh
ensure_packages cmake make emscripten node-acorn
# Debian's emscripten finds its JavaScript parser (node-acorn) here.
export NODE_PATH=/usr/share/nodejs

mkdir -p build
log=build/web-cmake.log
{
  emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DSATRANC_WITH_SDL=OFF \
    -DSATRANC_TESTS=OFF -DSATRANC_TOOLS=OFF &&
    cmake --build build/web-cmake -j"$(nproc)" --target satranc_pages
} >"$log" 2>&1 || { cat "$log" >&2; echo "satranc: the browser build failed" >&2; exit 1; }
rm -rf build/web
mkdir -p build/web
# The script and the module are named by their content (make_web_pages.mjs
# keeps only the current ones).
cp -r build/web-cmake/{index.html,satranc.html,manifest.webmanifest,sw.js,README.txt,icons} \
  build/web-cmake/satranc-*.js build/web-cmake/satranc-*.wasm build/web/
echo "satranc: built build/web/index.html (serve it) and build/web/satranc.html (open it from disk)"

if [ "${1:-}" = --serve ]; then
  exec node tools/dist/serve_web.mjs build/web "${2:-8000}"
fi
