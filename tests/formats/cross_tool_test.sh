#!/usr/bin/env bash
# Cross-tool test of the ZIP and LZH formats, other tools run as black boxes: our ZIPs tested by
# unzip -t, 7z t and Python's zipfile; ZIPs made by zip, 7z and Python's zipfile (UTF-8 and CP866
# names, ZIP64, empty, folders, a data descriptor from a stream) extracted exactly by ours; our
# LZHs extracted exactly by lhasa; LZHs made by jlha (header levels 0, 1, 2; -lh5-, -lh6-, -lh7-)
# extracted exactly by ours.
# The LZH header levels our writer never makes (0, 1, 3) come from the committed fixtures of
# tests/fixtures/lzh_levels, which lhasa must test as sound and ours must extract exactly.
# Usage: cross_tool_test.sh FORMATS_TOOL FIXTURES_FOLDER
set -euo pipefail
tool=$(realpath "$1")
fixtures=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
row() {  # row NAME COMMAND...: runs one row, reports it
  local name=$1
  shift
  if ( set -e; "$@" ) >"$work/row.log" 2>&1; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    sed 's/^/     /' "$work/row.log"
    failures=$((failures + 1))
  fi
}

# The files packed: text, random bytes (stored), an empty file, a folder tree, a Cyrillic name.
mkdir -p in/sub/deeper in/empty_folder
seq 1 40000 > in/text.txt
head -c 200000 /dev/urandom > in/random.bin
: > in/empty.txt
printf 'deep\n%.0s' {1..500} > in/sub/deeper/deep.txt
printf 'cyrillic\n' > "in/sub/Привет мир.txt"
files=(in in/text.txt in/random.bin in/empty.txt in/sub in/sub/deeper in/sub/deeper/deep.txt "in/sub/Привет мир.txt" in/empty_folder)

same_tree() { diff -r "$1" "$2"; }

ours_zip_read_by_others() {
  "$tool" pack ours.zip "${files[@]}"
  unzip -t ours.zip
  7z t ours.zip
  python3 - ours.zip <<'PY'
import sys, zipfile, pathlib
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
for i in z.infolist():
    if not i.is_dir():
        assert z.read(i) == pathlib.Path(i.filename).read_bytes(), i.filename
names = {i.filename for i in z.infolist()}
assert "in/sub/Привет мир.txt" in names, names
assert "in/empty_folder/" in names, names
PY
  rm -rf out && mkdir out && (cd out && unzip -q ../ours.zip) && same_tree in out/in
  # A last entry that deflating does not shrink is stored over its deflated bytes: the file is
  # cut to the end record.
  "$tool" pack noise.zip in/random.bin
  unzip -t noise.zip
  [ "$(stat -c %s noise.zip)" -lt 200300 ]
}

zip_made_by_zip() {
  rm -f z.zip && zip -qr z.zip in
  rm -rf out && "$tool" extract z.zip out && same_tree in out/in
}

zip_made_by_7z() {
  rm -f s.zip && 7z a -tzip s.zip in >/dev/null
  rm -rf out && "$tool" extract s.zip out && same_tree in out/in
}

zip_made_by_python_zip64_utf8() {
  python3 - <<'PY'
import zipfile, os
with zipfile.ZipFile("p.zip", "w", zipfile.ZIP_DEFLATED) as z:
    for root, dirs, names in os.walk("in"):
        z.write(root)
        for n in names:
            path = os.path.join(root, n)
            with open(path, "rb") as f, z.open(path, "w", force_zip64=True) as out:
                out.write(f.read())
PY
  rm -rf out && "$tool" extract p.zip out && same_tree in out/in
}

zip_with_cp866_names() {
  python3 - <<'PY'
import zipfile, pathlib
# An unflagged name holding CP866 bytes, as a Russian DOS archiver wrote it: zipfile would flag a
# non-ASCII name UTF-8, so an ASCII name of the same length is written and its bytes replaced.
with zipfile.ZipFile("cp866.zip", "w") as z:
    z.writestr("XXXXXX.txt", b"dos name\n")
path = pathlib.Path("cp866.zip")
path.write_bytes(path.read_bytes().replace(b"XXXXXX.txt", "Привет.txt".encode("cp866")))
PY
  "$tool" list cp866.zip | grep -q ' Привет.txt$'
  rm -rf out && "$tool" extract cp866.zip out && [ "$(cat out/Привет.txt)" = "dos name" ]
}

zip_empty_archive() {
  python3 -c 'import zipfile; zipfile.ZipFile("empty.zip", "w").close()'
  [ -z "$("$tool" list empty.zip)" ]
}

zip_data_descriptor_from_stream() {
  rm -f stream.zip && zip -q stream.zip - < in/text.txt
  rm -rf out && "$tool" extract stream.zip out && cmp out/- in/text.txt
}

zip_copied_as_stored() {
  "$tool" copy z.zip copied.zip
  unzip -t copied.zip
  rm -rf out && "$tool" extract copied.zip out && same_tree in out/in
}

ours_lzh_read_by_lhasa() {
  "$tool" pack ours.lzh -n 866 "${files[@]}"
  lhasa t ours.lzh
  rm -rf out && mkdir out && (cd out && lhasa xq ../ours.lzh)
  # lhasa keeps the CP866 bytes of the name; the rest must be exact.
  cmp out/in/text.txt in/text.txt && cmp out/in/random.bin in/random.bin && cmp out/in/empty.txt in/empty.txt
  cmp out/in/sub/deeper/deep.txt in/sub/deeper/deep.txt
  [ -d out/in/empty_folder ]
  [ "$(cat out/in/sub/"$(printf 'Привет мир.txt' | iconv -f UTF-8 -t CP866)")" = cyrillic ]
}

lzh_made_by_jlha() {  # lzh_made_by_jlha LEVEL METHOD
  rm -rf j.lzh out
  jlha a"$1"o"$2"q j.lzh in/text.txt in/random.bin in/sub/deeper/deep.txt >/dev/null
  "$tool" list j.lzh | grep -q -- "-lh$2-"
  "$tool" extract j.lzh out
  cmp out/in/text.txt in/text.txt && cmp out/in/random.bin in/random.bin && cmp out/in/sub/deeper/deep.txt in/sub/deeper/deep.txt
}

lzh_level_fixture() {  # lzh_level_fixture FILE STORED_PATH PLAIN_PATH
  lhasa t "$fixtures/lzh_levels/$1"
  rm -rf out && "$tool" extract "$fixtures/lzh_levels/$1" out
  printf 'stored member\n%.0s' {1..10} | cmp - "out/$2"
  cmp "out/$3" "$fixtures/other_lh5/plain.txt"
}

lzh_copied_as_stored() {
  "$tool" copy ours.lzh copied.lzh
  lhasa t copied.lzh
}

row "our ZIP read exactly by unzip -t, 7z t and Python's zipfile" ours_zip_read_by_others
row "a ZIP made by zip extracted exactly by ours" zip_made_by_zip
row "a ZIP made by 7z extracted exactly by ours" zip_made_by_7z
row "a ZIP64 made by Python's zipfile (UTF-8 names) extracted exactly by ours" zip_made_by_python_zip64_utf8
row "CP866 names of an unflagged ZIP read as CP866" zip_with_cp866_names
row "an empty ZIP lists no entry" zip_empty_archive
row "a ZIP entry with a data descriptor (zip from a stream) extracted exactly" zip_data_descriptor_from_stream
row "ZIP entries copied as stored are tested by unzip and extracted exactly" zip_copied_as_stored
row "our LZH extracted exactly by lhasa" ours_lzh_read_by_lhasa
for level in 0 1 2; do
  for method in 5 6 7; do
    row "an LZH made by jlha (level $level, -lh$method-) extracted exactly by ours" lzh_made_by_jlha $level $method
  done
done
row "LZH entries copied as stored are tested by lhasa" lzh_copied_as_stored
row "a level-0 LZH (backslash folders, -lh0- and -lh5-) tested by lhasa, extracted exactly by ours" \
  lzh_level_fixture level0.lzh DOCS/STORED.TXT PLAIN.TXT
row "a level-1 LZH (folder and time extended headers) tested by lhasa, extracted exactly by ours" \
  lzh_level_fixture level1.lzh docs/old/stored.txt plain.txt
row "a level-3 LZH (32-bit extended headers, Unix mode) tested by lhasa, extracted exactly by ours" \
  lzh_level_fixture level3.lzh docs/stored.txt plain.txt
echo "$failures failed"
[ "$failures" -eq 0 ]
