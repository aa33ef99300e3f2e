#!/usr/bin/env bash
# Fails when a text the user reads has no translation in one of the
# languages in translations/: lupdate reads the windows' sources into a copy
# of each .ts file, as `cmake --build build --target update_translations`
# does into the files themselves, so a new or changed text shows up there as
# unfinished, and lrelease counts what is unfinished or untranslated.
#   check-translations.sh [LUPDATE LRELEASE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${1:-/usr/lib/qt6/bin/lupdate}"
lrelease="${2:-/usr/lib/qt6/bin/lrelease}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root"/translations/*.ts "$work/"
# The same sources, include path and options as the build's lupdate target;
# the include path lets lupdate see the namespace each class is in.
(cd "$root" && "$lupdate" -silent -extensions cpp,h -I "$root" ui app -locations none -no-obsolete \
  -ts "$work"/*.ts)

failed=0
for ts in "$work"/*.ts; do
  name="$(basename "$ts")"
  report="$("$lrelease" "$ts" -qm "$work/${name%.ts}.qm")"
  unfinished="$(sed -n 's/.*finished and \([0-9]*\) unfinished.*/\1/p' <<<"$report")"
  untranslated="$(sed -n 's/.*Ignored \([0-9]*\) untranslated.*/\1/p' <<<"$report")"
  if [[ "${unfinished:-0}" != 0 || -n "$untranslated" ]]; then
    failed=1
    echo "translations/$name: ${unfinished:-0} unfinished, ${untranslated:-0} untranslated:"
    # Each unfinished entry's source, the line before its translation.
    grep -B1 '<translation type="unfinished"' "$ts" | sed -n 's/^ *<source>\(.*\)<\/source>/  \1/p'
  fi
done
if ((failed)); then
  echo "Run: cmake --build build --target update_translations, then translate the entries above in Qt Linguist."
fi
exit "$failed"
