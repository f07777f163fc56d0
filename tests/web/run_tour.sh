#!/usr/bin/env bash
# The browser tour as a test: installs the test driver's one npm package when missing (the
# versions in package-lock.json), then runs web_tour.mjs on the built site.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site=$1 out=$2
if [ ! -f "$site/index.html" ]; then
  echo "no browser site in $site: build it with 'make web' (make test does)"
  exit 1
fi
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
rm -rf "$out"
exec node "$here/web_tour.mjs" "$site" "$out"
