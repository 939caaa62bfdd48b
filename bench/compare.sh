#!/usr/bin/env bash
# Side-by-side whole-process comparison of the vellamix command line with 7-Zip, lhasa and gzip on
# the very same data: decoding (`vellamix p` of a method-4 entry, `7z e -so` and `lhasa -pq` of the
# same stream wrapped as an LHA -lh5- member, `gzip -dc` of the same text at -6), encoding
# (`vellamix a -m 4` against `gzip -6` and `libdeflate-gzip -6` and `-12`), method 4 at its levels 1, 6
# and 9 as raw streams (bench/method4_level_bench) against `libdeflate-gzip -6` and `-12` in CPU
# medians of paired runs (bench/cpu_medians.py), with their sizes, and decoding under load (four busy processes on the
# machine's cores), of the text and of the text four times over. Every program is run as a black
# box; figures are CPU time (user + system) or wall time, means over several runs by hyperfine,
# and the script prints ratios.
#
# Usage: bench/compare.sh [BEFORE_VELLAMIX [AFTER_VELLAMIX [CORPUS_FOLDER]]]
#   BEFORE_VELLAMIX  an older build to compare with (default /work/wt/baseline-bin/vellamix;
#                    skipped when missing)
#   AFTER_VELLAMIX   default build/native/product/vellamix/vellamix
#   CORPUS_FOLDER    where the corpora are kept, outside the repository (default
#                    /work/wt/corpora): text.txt, 11 MB of C headers from /usr/include, and
#                    exe.bin, 16 MB of executables from /usr/bin, both made here when missing.
#   LEVEL_BENCH      the method-4 level driver (default build/native/bench/method4_level_bench)
# Needs: hyperfine, p7zip-full, lhasa, gzip, libdeflate-gzip, python3
#   (apt-get install hyperfine p7zip-full lhasa libdeflate-tools).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

before=${1:-/work/wt/baseline-bin/vellamix}
after=$(realpath "${2:-build/native/product/vellamix/vellamix}")
corpora=${3:-/work/wt/corpora}
level_bench=$(realpath "${LEVEL_BENCH:-build/native/bench/method4_level_bench}")
runs=${RUNS:-10}
[ -x "$before" ] || before=""
for tool in hyperfine 7z lhasa gzip libdeflate-gzip python3; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing" >&2; exit 1; }
done

mkdir -p "$corpora"
cd "$corpora"
if [ ! -s text.txt ]; then
  find /usr/include -name '*.h' -type f | sort | xargs cat 2>/dev/null | head -c 11534336 > text.txt || true
fi
if [ ! -s exe.bin ]; then
  find /usr/bin -maxdepth 1 -type f -size +100k | sort | xargs cat 2>/dev/null | head -c 16777216 > exe.bin || true
fi

work=$(mktemp -d)
load_pids=()
cleanup() {
  for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The streams every decoder reads: one method-4 entry per corpus, the same stream as an -lh5-
# member, and gzip -6.
for corpus in text exe; do
  plain=$corpus.txt
  [ "$corpus" = exe ] && plain=exe.bin
  "$after" a "$work/$corpus.vma" "$plain" -m 4 -q
  python3 "$repo/bench/lha_member.py" "$work/$corpus.vma" "$plain" "$work/$corpus.lzh"
  gzip -6 -c "$plain" > "$work/$corpus.gz"
  "$after" p "$work/$corpus.vma" | cmp -s - "$plain" || { echo "vellamix p does not give $plain back" >&2; exit 1; }
  7z e -so "$work/$corpus.lzh" 2>/dev/null | cmp -s - "$plain" || { echo "7z disagrees on $plain" >&2; exit 1; }
done

# Runs hyperfine over the given commands; the JSON goes to $work/$1.json.
measure() {
  local name=$1
  shift
  hyperfine -N --style none -w 2 -r "$runs" --export-json "$work/$name.json" "$@" > /dev/null
}

# Prints the table of one measurement: CPU or wall time, and the ratio to the reference command
# (the first after the name).
report() {
  python3 - "$work/$1.json" "$2" "$3" <<'EOF'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
figure, title = sys.argv[2], sys.argv[3]
def value(r):
    return r["user"] + r["system"] if figure == "cpu" else sorted(r["times"])[len(r["times"]) // 2]
reference = value(results[0])
print(f"\n{title} ({'CPU time, user + system, mean' if figure == 'cpu' else 'wall time, median'})")
for r in results:
    print(f"  {value(r) * 1000:9.1f} ms  {value(r) / reference:6.2f} x   {r['command']}")
EOF
}

for corpus in text exe; do
  plain=$corpus.txt
  [ "$corpus" = exe ] && plain=exe.bin
  commands=("$after p $work/$corpus.vma")
  [ -n "$before" ] && commands+=("$before p $work/$corpus.vma")
  commands+=("7z e -so $work/$corpus.lzh" "lhasa -pq $work/$corpus.lzh" "gzip -dc $work/$corpus.gz")
  measure "decode_$corpus" "${commands[@]}"
  report "decode_$corpus" cpu "Decoding $plain"

  commands=("$after a $work/new_$corpus.vma $plain -m 4 -q")
  [ -n "$before" ] && commands+=("$before a $work/old_$corpus.vma $plain -m 4 -q")
  commands+=("gzip -6 -c $plain" "libdeflate-gzip -6 -c $plain" "libdeflate-gzip -12 -c $plain")
  measure "encode_$corpus" "${commands[@]}"
  report "encode_$corpus" cpu "Encoding $plain"

  python3 "$repo/bench/cpu_medians.py" --runs "${LEVEL_RUNS:-7}" --sizes "Method 4 at levels 1, 6, 9: $plain" \
    "$level_bench 1 $plain" "$level_bench 6 $plain" "$level_bench 9 $plain" \
    "libdeflate-gzip -6 -c $plain" "libdeflate-gzip -12 -c $plain" "gzip -6 -c $plain"
done

# Under load: the same decoding, idle and with four busy processes on the machine; also of the
# text four times over (46 MB), long enough that the wait for a processor before each program
# first runs, the same for every program, weighs little beside the run itself, as it does not on
# a short run.
for _ in 1 2 3 4; do cat text.txt; done > "$work/text4.txt"
"$after" a "$work/text4.vma" "$work/text4.txt" -m 4 -q
gzip -6 -c "$work/text4.txt" > "$work/text4.gz"
# The decoding commands of one corpus.
decode_commands() {
  commands=("$after p $work/$1.vma")
  [ -n "$before" ] && commands+=("$before p $work/$1.vma")
  commands+=("gzip -dc $work/$1.gz")
}
for corpus in text text4; do
  decode_commands "$corpus"
  measure "idle_$corpus" "${commands[@]}"
done
for _ in 1 2 3 4; do
  yes > /dev/null &
  load_pids+=($!)
done
for corpus in text text4; do
  decode_commands "$corpus"
  measure "loaded_$corpus" "${commands[@]}"
done
for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
load_pids=()
for corpus in text text4; do
  report "idle_$corpus" wall "Decoding $corpus, idle"
  report "loaded_$corpus" wall "Decoding $corpus, four busy processes"
  python3 - "$work/idle_$corpus.json" "$work/loaded_$corpus.json" <<'EOF'
import json, sys
idle, loaded = (json.load(open(f))["results"] for f in sys.argv[1:3])
print("\nSlow-down under load (loaded wall / idle wall, medians)")
for a, b in zip(idle, loaded):
    med = lambda r: sorted(r["times"])[len(r["times"]) // 2]
    print(f"  {med(b) / med(a):6.2f} x   {a['command']}")
EOF
done
