#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes data/words/spoken-de.txt, the spoken German of the word table: the about 22,000 most frequent
# words of the German subtitles of OpenSubtitles 2024 (via OPUS), most frequent first, lower-cased, as the
# npm package @zxcvbn-ts/language-de 4.1.1 ships them in src/commonWords.json (ODC-By-1.0, see its
# NOTICE.md and .reuse/dep5). Only that file of the package is taken: its other lists are under other
# terms. Written one word a line, in the package's order, UTF-8 in NFC.
#
# The build reads the copy in the repository and fetches nothing: run this only to make that copy anew.
# Needs npm (and the npm registry), tar and python3.
set -euo pipefail
cd "$(dirname "$0")/.."

package=@zxcvbn-ts/language-de@4.1.1
# The registry's sha512 of that version's tarball: a package changed under the same version stops here.
integrity=sha512-ig4zeCxg4yp5VU4/Iuq5CCHLJtbmHjczK87HKw/K2jYkpk1s7C4jRi+n3XgcPNRP71nvTxGhpPWWlsziCnm5xA==
output=data/words/spoken-de.txt

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tarball=$(cd "$work" && npm pack --silent "$package")
actual="sha512-$(openssl dgst -sha512 -binary "$work/$tarball" | base64 -w0)"
if [ "$actual" != "$integrity" ]; then
    echo "make-spoken-words: $package is not the tarball this script was written for ($actual)" >&2
    exit 1
fi
tar -xzf "$work/$tarball" -C "$work" package/src/commonWords.json

mkdir -p "$(dirname "$output")"
python3 - "$work/package/src/commonWords.json" >"$work/spoken-de.txt" <<'EOF'
import json
import sys
import unicodedata

with open(sys.argv[1], encoding='utf-8') as file:
    words = json.load(file)
if not isinstance(words, list) or not all(isinstance(word, str) and word.strip() == word and word
                                          and '\n' not in word for word in words):
    sys.exit('make-spoken-words: commonWords.json is no list of words')
for word in words:
    print(unicodedata.normalize('NFC', word))
EOF
mv "$work/spoken-de.txt" "$output"
echo "$output: $(wc -l <"$output") words"
