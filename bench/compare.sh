#!/usr/bin/env bash
# Times the whole program on large exchange files against two yardsticks:
# `cat FILE > /dev/null` (the floor: reading the bytes at all) and
# bench/naive.awk under mawk (what a user would write instead), and measures
# peak memory. Prints Markdown tables of the figures, in wall time and in CPU
# time (user + system; on a shared machine the wall time carries the others'
# load), the one-minute load while the rounds ran, and whether the targets
# hold, for each program timed (k417cli, and the Windows build with --wine):
#   - 100 MB files: wall <= 0.6x mawk's (paired by round), CPU <= 1.0x mawk's,
#     peak memory <= 3.0x the file
#   - 200 MB files: wall, CPU and memory at most 2.1x the 100 MB figures
#   - 100 MB UTF-8 and UTF-16: within 1.2x the Shift-JIS time
#   - with --wine: the Windows build within 1.5x k417cli's wall time
#   - with --base: k417cli's CPU time at most 1.05x the earlier build's
#
#   bench/compare.sh [--runs N] [--check | --record] [--quick | --files LIST]
#                    [--base BIN] [--wine EXE] [--calm LOAD]
#
#   --runs N    timed rounds (default 3, after one warm-up round); each round
#               runs the commands once, one after the other (in the reverse
#               order every other round), so that the machine's slower and
#               faster moments fall on all of them alike
#   --check     compare the SHA-256 of every output with bench/expected-output.sha256
#   --record    store those checksums there instead
#   --quick     only the 100 MB Shift-JIS file
#   --files L   only these files (comma-separated names from the list below)
#   --base BIN  an earlier build of k417cli run in the same rounds, its
#               output checked against the new one's
#   --wine EXE  the Windows k417cli.exe run under Wine in the same rounds
#               (one persistent wineserver, scripts/wine.sh session), its
#               output checked against k417cli's
#   --calm L    start each round only once the one-minute load average is
#               below L (on a machine shared with others' builds)
#
# Files (build/bench-data, made on first use by k417gen, seed 417): sjis-100M,
# sjis-200M, utf8-100M, utf16-100M (the default profile, the same lines in
# every encoding), dense-100M and dense-200M (Shift-JIS, --profile dense: more
# texts, attribute changes, polylines and solids per entity).
#
# Environment: K417CLI and K417GEN name the programs (default: the native
# build's bin folder); BASE_NAME the earlier build's name in the tables
# (default: the commit of the worktree it lies in); BENCH_DATA the folder for
# the generated files (default build/bench-data, out of git). Needs
# hyperfine, mawk and GNU time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
bin=${K417_BIN:-$root/build/native/bin}
cli=${K417CLI:-$bin/k417cli}
gen=${K417GEN:-$bin/k417gen}
data=${BENCH_DATA:-$root/build/bench-data}
expected=$here/expected-output.sha256
runs=3
checksums=none
only=""
base=""
wine=""
calm=""

usage() { sed -n '2,44p' "$0" >&2; exit 2; }
while (( $# )); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --check) checksums=check; shift ;;
    --record) checksums=record; shift ;;
    --quick) only=sjis-100M; shift ;;
    --files) only=$2; shift 2 ;;
    --base) base=$(realpath "$2"); shift 2 ;;
    --wine) wine=$(realpath "$2"); shift 2 ;;
    --calm) calm=$2; shift 2 ;;
    *) usage ;;
  esac
done

need() { command -v "$1" >/dev/null || { echo "compare.sh: $1 is missing ($2)" >&2; exit 2; }; }
need hyperfine "Debian package hyperfine"
need mawk "Debian package mawk"
[[ -x /usr/bin/time ]] || { echo "compare.sh: GNU time is missing (Debian package time)" >&2; exit 2; }
for p in "$cli" "$gen" ${base:+"$base"}; do
  [[ -x $p ]] || { echo "compare.sh: $p is missing; build it first (make bench)" >&2; exit 2; }
done
if [[ -n $wine ]]; then
  [[ -f $wine ]] || { echo "compare.sh: $wine is missing; build it first (make dist)" >&2; exit 2; }
  # Every Wine run joins one display and one server kept for the whole
  # comparison: a server started per run would cost each run its start.
  if [[ -z ${K417_WINE_SESSION:-} ]]; then
    exec "$root/scripts/wine.sh" session "$0" --runs "$runs" ${only:+--files "$only"} \
      ${base:+--base "$base"} --wine "$wine" ${calm:+--calm "$calm"} \
      $([[ $checksums == none ]] || echo "--$checksums")
  fi
fi

# name  encoding  size  profile; the same seed gives the same lines in every
# encoding.
all_files=("sjis-100M sjis 100M default" "sjis-200M sjis 200M default"
           "utf8-100M utf8 100M default" "utf16-100M utf16 100M default"
           "dense-100M sjis 100M dense" "dense-200M sjis 200M dense")
files=()
for f in "${all_files[@]}"; do
  [[ -z $only || ,$only, == *,${f%% *},* ]] && files+=("$f")
done
(( ${#files[@]} )) || usage

mkdir -p "$data/out"
for f in "${files[@]}"; do
  read -r name enc size profile <<<"$f"
  if [[ ! -s $data/$name.txt ]]; then
    "$gen" --seed 417 --size "$size" --encoding "$enc" --profile "$profile" \
      --output "$data/$name.txt.part"
    mv "$data/$name.txt.part" "$data/$name.txt"
  fi
done

# Median wall seconds of one command over the rounds' hyperfine CSV rows
# (command,mean,stddev,median,user,system,...; one run each), and its mean
# CPU seconds (user + system): on a machine shared with other work the wall
# time carries their load, the CPU time much less so.
median() {
  awk -F, -v c="$2" '$1 == c { print $2 }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
cpu() { awk -F, -v c="$2" '$1 == c { s += $5 + $6; n++ } END { print s / n }' "$1"; }
# Median over the rounds of command b's wall time over command a's in the
# same round: a drift of the machine's speed between rounds cancels out.
# The file holds the rounds one after another, $4 rows each, in either order.
paired() {
  awk -F, -v a="$2" -v b="$3" -v n="$4" '{ r = int((NR - 1) / n) } $1 == a { ta[r] = $2 } $1 == b { tb[r] = $2 }
    END { for (r in ta) if (r in tb) print tb[r] / ta[r] }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# Peak resident set in KiB, from one extra run under GNU time (the largest
# single process: under Wine, the program's own, not the server's).
peak_kib() { /usr/bin/time -f %M -o "$data/out/rss" bash -c "$1" >/dev/null; cat "$data/out/rss"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }
holds() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }' && echo yes || echo NO; }
load1() { cut -d' ' -f1 /proc/loadavg; }

# The programs timed besides the yardsticks: label, then how to run it on
# IN writing OUT.
progs=(cli)
declare -A label=([cli]=k417cli [base]="base" [wine]="k417cli.exe (Wine)")
run_cli() { echo "$cli convert --midpoint --output $2 $1 > /dev/null"; }
run_base() { echo "$base convert --midpoint --output $2 $1 > /dev/null"; }
run_wine() { echo "$root/scripts/wine.sh run $wine convert --midpoint --output Z:$2 Z:$1 > /dev/null"; }
if [[ -n $base ]]; then
  progs+=(base)
  # Named by its commit when it was built in a worktree.
  label[base]=${BASE_NAME:-$(git -C "$(dirname "$base")" rev-parse --short HEAD 2>/dev/null || echo base)}
fi
[[ -z $wine ]] || progs+=(wine)

declare -A t_cat t_awk c_awk bytes loads wall pair cput peak same pair_cli
for f in "${files[@]}"; do
  read -r name _ _ _ <<<"$f"
  in=$data/$name.txt
  bytes[$name]=$(stat -c %s "$in")
  c_cat="cat $in > /dev/null"
  c_awk="mawk -f $here/naive.awk $in > $data/out/$name.awk.txt"
  commands=("$c_cat" "$c_awk")
  declare -A cmd=()
  for p in "${progs[@]}"; do
    cmd[$p]=$("run_$p" "$in" "$data/out/$name.$p.txt")
    commands+=("${cmd[$p]}")
  done
  echo "== $name: ${bytes[$name]} bytes, $runs rounds" >&2
  # Rounds rather than one command's runs after another's: here the
  # machine's speed drifts by a third over tens of seconds.
  : >"$data/out/$name.csv"
  lo="" hi=""
  for (( round = 0; round <= runs; round++ )); do
    if [[ -n $calm ]]; then
      until awk -v l="$(load1)" -v c="$calm" 'BEGIN { exit !(l < c) }'; do sleep 3; done
    fi
    l=$(load1)
    if (( round )); then
      [[ -n $lo ]] && awk -v a="$l" -v b="$lo" 'BEGIN { exit !(a >= b) }' || lo=$l
      [[ -n $hi ]] && awk -v a="$l" -v b="$hi" 'BEGIN { exit !(a <= b) }' || hi=$l
    fi
    # Every other round runs them in the reverse order, so that none always
    # follows the same one (a program after one that wrote 100 MB and freed
    # 300 MB does not meet the same machine as one after cat).
    order=("${commands[@]}")
    if (( round % 2 )); then
      order=()
      for (( k = ${#commands[@]} - 1; k >= 0; k-- )); do order+=("${commands[k]}"); done
    fi
    hyperfine --style none --runs 1 --export-csv "$data/out/round.csv" "${order[@]}" >/dev/null
    (( round == 0 )) || tail -n +2 "$data/out/round.csv" >>"$data/out/$name.csv"  # round 0 warms up
  done
  loads[$name]="$lo–$hi"
  csv=$data/out/$name.csv
  t_cat[$name]=$(median "$csv" "$c_cat")
  t_awk[$name]=$(median "$csv" "$c_awk")
  c_awk[$name]=$(cpu "$csv" "$c_awk")
  for p in "${progs[@]}"; do
    wall[$p,$name]=$(median "$csv" "${cmd[$p]}")
    pair[$p,$name]=$(paired "$csv" "$c_awk" "${cmd[$p]}" "${#commands[@]}")
    pair_cli[$p,$name]=$(paired "$csv" "${cmd[cli]}" "${cmd[$p]}" "${#commands[@]}")
    cput[$p,$name]=$(cpu "$csv" "${cmd[$p]}")
    peak[$p,$name]=$(peak_kib "${cmd[$p]}")
    cmp -s "$data/out/$name.cli.txt" "$data/out/$name.$p.txt" && same[$p,$name]=yes || same[$p,$name]=NO
  done
done

echo "Against mawk, in the same rounds (wall: medians over the rounds; paired: the median of the"
echo "program's time over mawk's within each round; CPU: user + system, mean; load: the one-minute"
echo "load at the rounds' starts):"
echo
echo "| program | file | MB | load | cat s | mawk s | program s | paired / mawk | mawk CPU s | program CPU s | CPU / mawk | peak MiB | peak / file |"
echo "| --- | --- | ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
for p in "${progs[@]}"; do
  for f in "${files[@]}"; do
    read -r name _ _ _ <<<"$f"
    printf '| %s | %s | %.1f | %s | %.3f | %.3f | %.3f | %s | %.3f | %.3f | %s | %s | %s |\n' \
      "${label[$p]}" "$name" "$(awk -v b="${bytes[$name]}" 'BEGIN { print b / 1e6 }')" "${loads[$name]}" \
      "${t_cat[$name]}" "${t_awk[$name]}" "${wall[$p,$name]}" "${pair[$p,$name]}" \
      "${c_awk[$name]}" "${cput[$p,$name]}" "$(ratio "${cput[$p,$name]}" "${c_awk[$name]}")" \
      "$(mib "${peak[$p,$name]}")" "$(ratio "$(( peak[$p,$name] * 1024 ))" "${bytes[$name]}")"
  done
done

if (( ${#progs[@]} > 1 )); then
  echo
  echo "Against k417cli, in the same rounds (paired: the program's wall time over k417cli's within each"
  echo "round; same output: byte for byte k417cli's):"
  echo
  echo "| program | file | k417cli s | program s | paired / k417cli | k417cli CPU s | program CPU s | CPU / k417cli | k417cli peak MiB | program peak MiB | same output |"
  echo "| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- |"
  for p in "${progs[@]:1}"; do
    for f in "${files[@]}"; do
      read -r name _ _ _ <<<"$f"
      printf '| %s | %s | %.3f | %.3f | %s | %.3f | %.3f | %s | %s | %s | %s |\n' \
        "${label[$p]}" "$name" "${wall[cli,$name]}" "${wall[$p,$name]}" "${pair_cli[$p,$name]}" \
        "${cput[cli,$name]}" "${cput[$p,$name]}" "$(ratio "${cput[$p,$name]}" "${cput[cli,$name]}")" \
        "$(mib "${peak[cli,$name]}")" "$(mib "${peak[$p,$name]}")" "${same[$p,$name]}"
    done
  done
fi

has() { [[ -n ${bytes[$1]:-} ]]; }
target() { echo "| ${label[$1]} | $2 | $3 | $(holds "$3" "$4") |"; }
echo
echo "| program | target | measured | held |"
echo "| --- | --- | ---: | --- |"
for p in cli wine; do
  [[ $p == cli || -n $wine ]] || continue
  for s in sjis-100M dense-100M; do
    has "$s" || continue
    target "$p" "$s: wall / mawk's ≤ 0.6 (paired)" "${pair[$p,$s]}" 0.6
    target "$p" "$s: CPU / mawk's ≤ 1.0" "$(ratio "${cput[$p,$s]}" "${c_awk[$s]}")" 1.0
    target "$p" "$s: peak / file ≤ 3.0" "$(ratio "$(( peak[$p,$s] * 1024 ))" "${bytes[$s]}")" 3.0
  done
  for pair_of in "sjis-100M sjis-200M" "dense-100M dense-200M"; do
    read -r s d <<<"$pair_of"
    has "$s" && has "$d" || continue
    target "$p" "$d / $s: wall ≤ 2.1" "$(ratio "${wall[$p,$d]}" "${wall[$p,$s]}")" 2.1
    target "$p" "$d / $s: CPU ≤ 2.1" "$(ratio "${cput[$p,$d]}" "${cput[$p,$s]}")" 2.1
    target "$p" "$d / $s: peak ≤ 2.1" "$(ratio "${peak[$p,$d]}" "${peak[$p,$s]}")" 2.1
  done
  for u in utf8-100M utf16-100M; do
    has sjis-100M && has "$u" || continue
    target "$p" "$u / sjis-100M: wall ≤ 1.2" "$(ratio "${wall[$p,$u]}" "${wall[$p,sjis-100M]}")" 1.2
    target "$p" "$u / sjis-100M: CPU ≤ 1.2" "$(ratio "${cput[$p,$u]}" "${cput[$p,sjis-100M]}")" 1.2
  done
done
if [[ -n $wine ]]; then
  for f in "${files[@]}"; do
    read -r name _ _ _ <<<"$f"
    target wine "$name: wall / k417cli's ≤ 1.5 (paired)" "${pair_cli[wine,$name]}" 1.5
  done
fi
if [[ -n $base ]]; then
  for f in "${files[@]}"; do
    read -r name _ _ _ <<<"$f"
    target cli "$name: CPU / ${label[base]}'s ≤ 1.05" "$(ratio "${cput[cli,$name]}" "${cput[base,$name]}")" 1.05
  done
fi
status=0
for p in "${progs[@]:1}"; do
  for f in "${files[@]}"; do
    read -r name _ _ _ <<<"$f"
    [[ ${same[$p,$name]} == yes ]] || { echo "output: ${label[$p]} on $name differs from k417cli's"; status=1; }
  done
done

# The exact output must not move while the program gets faster.
if [[ $checksums != none ]]; then
  sums=$data/out/output.sha256
  : >"$sums"
  for f in "${files[@]}"; do
    read -r name _ _ _ <<<"$f"
    echo "$(sha256sum <"$data/out/$name.cli.txt" | cut -d' ' -f1)  $name" >>"$sums"
  done
  if [[ $checksums == record ]]; then
    # Files not in this run keep their stored values and places.
    touch "$expected"
    awk 'NR == FNR { now[$2] = $0; order[++n] = $2; next }
         { print ($2 in now) ? now[$2] : $0; done[$2] = 1 }
         END { for (i = 1; i <= n; i++) if (!(order[i] in done)) print now[order[i]] }' \
      "$sums" "$expected" >"$sums.all"
    mv "$sums.all" "$expected"
    echo "checksums recorded in $expected"
  else
    while read -r sum name; do
      want=$(awk -v n="$name" '$2 == n { print $1 }' "$expected" 2>/dev/null || true)
      if [[ -z $want ]]; then echo "checksum: $name has no stored value"
      elif [[ $want == "$sum" ]]; then echo "checksum: $name unchanged"
      else echo "checksum: $name CHANGED"; status=1
      fi
    done <"$sums"
  fi
fi
exit $status
