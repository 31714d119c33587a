#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The GNOME Shell extension as built: each folder named after the uuid in its
# metadata.json, and its extension.js valid JavaScript in the form its Shell loads (an
# ES module from Shell 45 on, a plain script before). No GNOME Shell runs here, so node
# checks the syntax. Usage: gnome-extension.sh EXTENSIONS_FOLDER
set -eu
if ! command -v node >/dev/null 2>&1; then
    echo "SKIP: node is not installed (it only checks the extension's syntax)"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for folder in "$1"/*/; do
    uuid=$(basename "$folder")
    node -e '
        const meta = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
        if (meta.uuid !== process.argv[2]) throw new Error("uuid " + meta.uuid + " in folder " + process.argv[2]);
        if (!Array.isArray(meta["shell-version"]) || meta["shell-version"].length === 0) throw new Error("no shell-version");
        const modules = meta["shell-version"].every(v => parseInt(v, 10) >= 45);
        const legacy = meta["shell-version"].every(v => parseInt(v, 10) < 45);
        if (!modules && !legacy) throw new Error("one folder cannot serve Shell 44 and 45");
        console.log(modules ? "module" : "script");
    ' "$folder/metadata.json" "$uuid" > "$scratch/form"
    if [ "$(cat "$scratch/form")" = module ]; then
        cp "$folder/extension.js" "$scratch/extension.mjs"
        node --check "$scratch/extension.mjs"
    else
        cp "$folder/extension.js" "$scratch/extension.cjs"
        node --check "$scratch/extension.cjs"
        if grep -q '^\s*\(import\|export\)\b' "$folder/extension.js"; then
            echo "$uuid: a Shell before 45 cannot load import/export" >&2
            exit 1
        fi
    fi
    echo "$uuid: $(cat "$scratch/form") form, syntax ok"
done
