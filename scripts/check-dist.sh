#!/usr/bin/env bash
# Checks a Windows release zip as a user receives it:
#   scripts/check-dist.sh dist/k417-<version>-windows-x64.zip
# exactly k417.exe, k417cli.exe, 説明書.txt and LICENSE.txt, in that order,
# every name as UTF-8 with the UTF-8 flag; 説明書.txt with a byte-order mark,
# CR LF line ends only, the version and no Markdown left; LICENSE.txt with
# CR LF; the .sha256 beside it right; both programs carrying the version.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zip=${1:?usage: check-dist.sh ZIP}
version=$(basename "$zip" | sed -n 's/^k417-\(.*\)-windows-x64\.zip$/\1/p')
if [[ -z $version ]]; then
  echo "check-dist: $zip is not named k417-<version>-windows-x64.zip" >&2
  exit 1
fi
(cd "$(dirname "$zip")" && sha256sum --check --quiet "$(basename "$zip").sha256")

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
python3 - "$zip" "$version" "$unpacked" <<'PY'
import re, sys, zipfile

zip_path, version, unpacked = sys.argv[1:]
faults = []
with zipfile.ZipFile(zip_path) as archive:
    entries = archive.infolist()
    names = [e.filename for e in entries]
    if names != ["k417.exe", "k417cli.exe", "説明書.txt", "LICENSE.txt"]:
        faults.append(f"the zip holds {names}")
    faults += [f"{e.filename}: name without the UTF-8 flag" for e in entries if not e.flag_bits & 0x800]
    archive.extractall(unpacked)

def crlf_only(name, text):
    if re.search(r"\r(?!\n)|(?<!\r)\n", text):
        faults.append(f"{name}: a line end that is not CR LF")

guide = open(f"{unpacked}/説明書.txt", "rb").read()
if not guide.startswith(b"\xef\xbb\xbf"):
    faults.append("説明書.txt: no byte-order mark")
text = guide.decode("utf-8-sig")
crlf_only("説明書.txt", text)
if f"バージョン {version}\r\n" not in text:
    faults.append(f"説明書.txt: no line saying バージョン {version}")
markup = re.compile(r"^\s*(#|[-*+] |\d+\) |\||>|```)|`|\*\*|\]\(|!\[|<!--")
for number, line in enumerate(text.splitlines(), 1):
    if markup.search(line):
        faults.append(f"説明書.txt: line {number}: Markdown left: {line!r}")
crlf_only("LICENSE.txt", open(f"{unpacked}/LICENSE.txt", "rb").read().decode("utf-8"))

for fault in faults:
    print("check-dist:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY
"$here/check-program-properties.sh" "$version" "$unpacked/k417.exe" "$unpacked/k417cli.exe" >/dev/null
echo "check-dist: $zip holds the four files of version $version as they should be"
