#!/usr/bin/env bash
# `make bench-web`: the browser's frame cost (frames.mjs, on the site `make web` built) beside
# the desktop's headless frame of the same scenes (bench_app's menu frame, bench_song3's busy
# song 3, drawn through the offscreen driver with software OpenGL).
#   bench/web/run.sh SITE_DIR BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site=$1 build=$2
tests_web="$here/../../tests/web"
if [ ! -f "$site/index.html" ]; then
  echo "no browser site in $site: build it with 'make web'"
  exit 1
fi
# The browser driver is the browser tests' one npm package.
if [ ! -d "$tests_web/node_modules/puppeteer-core" ]; then
  (cd "$tests_web" && npm ci --no-audit --no-fund --loglevel=error)
fi
node "$here/frames.mjs" "$site" "$build/bench/web"
echo
echo "desktop, headless (offscreen driver, software OpenGL), a frame over 5 repetitions:"
repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
"$build/bench/app/bench_app" --benchmark_filter='BM_MenuFrame/1$' "${repeat[@]}" 2>/dev/null |
  grep -E '^Benchmark|_(mean|median) '
"$build/bench/song3/bench_song3" --benchmark_filter='BM_Song3OutsideFrame/1$' "${repeat[@]}" 2>/dev/null |
  grep -E '_(mean|median) '
