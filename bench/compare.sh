#!/usr/bin/env bash
# Times the whole program on large exchange files against two yardsticks:
# `cat FILE > /dev/null` (the floor: reading the bytes at all) and
# bench/naive.awk under mawk (what a user would write instead), and measures
# peak memory. Prints the ratios, in wall time and in CPU time (user +
# system; on a shared machine the wall time carries the others' load), and
# whether the targets hold:
#   - 100 MB Shift-JIS: k417cli no slower than mawk; peak memory <= 3.3x the file
#   - 200 MB Shift-JIS: time and memory at most 2.2x the 100 MB figures
#   - 100 MB UTF-8 and UTF-16: within 1.2x the Shift-JIS time
#   - with --base: k417cli's CPU time at most 1.05x the earlier build's
#
#   bench/compare.sh [--runs N] [--check | --record] [--quick] [--base BIN] [--calm LOAD]
#
#   --runs N   timed rounds (default 3, after one warm-up round); each round
#              runs the commands once, one after the other (in the reverse
#              order every other round), so that the machine's slower and
#              faster moments fall on all of them alike
#   --check    compare the SHA-256 of every output with bench/expected-output.sha256
#   --record   store those checksums there instead
#   --quick    only the 100 MB Shift-JIS file
#   --base BIN an earlier build of k417cli (same build type) run in the same
#              rounds, its output checked against the new one's
#   --calm L   start each round only once the one-minute load average is
#              below L (on a machine shared with others' builds)
#
# Environment: K417CLI and K417GEN name the programs (default: the native
# build's bin folder); BENCH_DATA the folder for the generated files (default
# build/bench-data, out of git). Needs hyperfine, mawk and GNU time.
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
quick=0
base=""
calm=""

while (( $# )); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --check) checksums=check; shift ;;
    --record) checksums=record; shift ;;
    --quick) quick=1; shift ;;
    --base) base=$2; shift 2 ;;
    --calm) calm=$2; shift 2 ;;
    *) sed -n '2,29p' "$0" >&2; exit 2 ;;
  esac
done

need() { command -v "$1" >/dev/null || { echo "compare.sh: $1 is missing ($2)" >&2; exit 2; }; }
need hyperfine "Debian package hyperfine"
need mawk "Debian package mawk"
[[ -x /usr/bin/time ]] || { echo "compare.sh: GNU time is missing (Debian package time)" >&2; exit 2; }
for p in "$cli" "$gen" ${base:+"$base"}; do
  [[ -x $p ]] || { echo "compare.sh: $p is missing; build it first (make bench)" >&2; exit 2; }
done

mkdir -p "$data/out"
# name  encoding  size; the same seed gives the same lines in every encoding.
files=("sjis-100M sjis 100M")
(( quick )) || files+=("sjis-200M sjis 200M" "utf8-100M utf8 100M" "utf16-100M utf16 100M")
for f in "${files[@]}"; do
  read -r name enc size <<<"$f"
  if [[ ! -s $data/$name.txt ]]; then
    "$gen" --seed 417 --size "$size" --encoding "$enc" --output "$data/$name.txt.part"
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
# Peak resident set in KiB, from one extra run under GNU time.
peak_kib() { /usr/bin/time -f %M -o "$data/out/rss" bash -c "$1" >/dev/null; cat "$data/out/rss"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }
holds() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }' && echo yes || echo NO; }

declare -A t_cat t_awk t_cli p_cli c_awk c_cli m_cli m_awk bytes t_base p_base c_base m_base same_base
for f in "${files[@]}"; do
  read -r name enc size <<<"$f"
  in=$data/$name.txt
  bytes[$name]=$(stat -c %s "$in")
  c_cat="cat $in > /dev/null"
  c_awk="mawk -f $here/naive.awk $in > $data/out/$name.awk.txt"
  c_cli="$cli convert --midpoint --output $data/out/$name.cli.txt $in > /dev/null"
  commands=("$c_cat" "$c_awk" "$c_cli")
  if [[ -n $base ]]; then
    c_base="$base convert --midpoint --output $data/out/$name.base.txt $in > /dev/null"
    commands+=("$c_base")
  fi
  echo "== $name: ${bytes[$name]} bytes, $runs rounds"
  # Rounds rather than one command's runs after another's: here the
  # machine's speed drifts by a third over tens of seconds.
  : >"$data/out/$name.csv"
  for (( round = 0; round <= runs; round++ )); do
    if [[ -n $calm ]]; then
      until awk -v l="$(cut -d' ' -f1 /proc/loadavg)" -v c="$calm" 'BEGIN { exit !(l < c) }'; do sleep 3; done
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
  t_cat[$name]=$(median "$data/out/$name.csv" "$c_cat")
  t_awk[$name]=$(median "$data/out/$name.csv" "$c_awk")
  t_cli[$name]=$(median "$data/out/$name.csv" "$c_cli")
  p_cli[$name]=$(paired "$data/out/$name.csv" "$c_awk" "$c_cli" "${#commands[@]}")
  c_awk[$name]=$(cpu "$data/out/$name.csv" "$c_awk")
  c_cli[$name]=$(cpu "$data/out/$name.csv" "$c_cli")
  m_cli[$name]=$(peak_kib "$c_cli")
  m_awk[$name]=$(peak_kib "$c_awk")
  if [[ -n $base ]]; then
    t_base[$name]=$(median "$data/out/$name.csv" "$c_base")
    p_base[$name]=$(paired "$data/out/$name.csv" "$c_base" "$c_cli" "${#commands[@]}")
    c_base[$name]=$(cpu "$data/out/$name.csv" "$c_base")
    m_base[$name]=$(peak_kib "$c_base")
    cmp -s "$data/out/$name.cli.txt" "$data/out/$name.base.txt" && same_base[$name]=yes || same_base[$name]=NO
  fi
done

echo
printf '%-11s %7s %7s %7s %9s %8s %8s %8s %8s %8s %8s %8s %8s\n' file MB cat_s mawk_s k417cli_s cli/cat cli/mawk paired mawk_cpu cli_cpu cpu_ratio cli_MiB mem/file
for f in "${files[@]}"; do
  read -r name _ _ <<<"$f"
  printf '%-11s %7.1f %7.3f %7.3f %9.3f %8s %8s %8s %8.3f %8.3f %9s %8s %8s\n' "$name" \
    "$(awk -v b="${bytes[$name]}" 'BEGIN { print b / 1e6 }')" \
    "${t_cat[$name]}" "${t_awk[$name]}" "${t_cli[$name]}" \
    "$(ratio "${t_cli[$name]}" "${t_cat[$name]}")" "$(ratio "${t_cli[$name]}" "${t_awk[$name]}")" "${p_cli[$name]}" \
    "${c_awk[$name]}" "${c_cli[$name]}" "$(ratio "${c_cli[$name]}" "${c_awk[$name]}")" \
    "$(mib "${m_cli[$name]}")" "$(ratio "$(( m_cli[$name] * 1024 ))" "${bytes[$name]}")"
done

if [[ -n $base ]]; then
  echo
  echo "against $base, in the same rounds:"
  printf '%-11s %9s %9s %8s %9s %9s %9s %9s %11s\n' file base_s k417cli_s paired base_cpu cli_cpu cpu_ratio base_MiB same_output
  for f in "${files[@]}"; do
    read -r name _ _ <<<"$f"
    printf '%-11s %9.3f %9.3f %8s %9.3f %9.3f %9s %9s %11s\n' "$name" "${t_base[$name]}" "${t_cli[$name]}" \
      "${p_base[$name]}" "${c_base[$name]}" "${c_cli[$name]}" "$(ratio "${c_cli[$name]}" "${c_base[$name]}")" \
      "$(mib "${m_base[$name]}")" "${same_base[$name]}"
  done
fi

echo
s=sjis-100M
r=$(ratio "${t_cli[$s]}" "${t_awk[$s]}")
# The CPU ratio is shown, not held to a target: k417cli also works on the
# second core (cutting lines, faulting in its heap), mawk on one.
echo "target: 100 MB Shift-JIS, k417cli / mawk <= 1.0: wall $r $(holds "$r" 1.0)," \
  "paired by round ${p_cli[$s]} $(holds "${p_cli[$s]}" 1.0) (CPU $(ratio "${c_cli[$s]}" "${c_awk[$s]}"))"
mem=$(ratio "$(( m_cli[$s] * 1024 ))" "${bytes[$s]}")
echo "target: 100 MB Shift-JIS, peak memory / file size <= 3.3: $mem $(holds "$mem" 3.3)"
if [[ -n $base ]]; then
  rc=$(ratio "${c_cli[$s]}" "${c_base[$s]}")
  echo "target: 100 MB Shift-JIS, CPU time / the earlier build's <= 1.05: $rc $(holds "$rc" 1.05)" \
    "(wall paired by round ${p_base[$s]})"
fi
if (( ! quick )); then
  d=sjis-200M
  tt=$(ratio "${t_cli[$d]}" "${t_cli[$s]}")
  tc=$(ratio "${c_cli[$d]}" "${c_cli[$s]}")
  mm=$(ratio "${m_cli[$d]}" "${m_cli[$s]}")
  echo "target: doubling the file (<= 2.2): wall x$tt $(holds "$tt" 2.2), CPU x$tc $(holds "$tc" 2.2)," \
    "memory x$mm $(holds "$mm" 2.2)"
  for u in utf8-100M utf16-100M; do
    r=$(ratio "${t_cli[$u]}" "${t_cli[$s]}")
    rc=$(ratio "${c_cli[$u]}" "${c_cli[$s]}")
    echo "target: $u / Shift-JIS time <= 1.2: wall $r $(holds "$r" 1.2), CPU $rc $(holds "$rc" 1.2)"
  done
fi

# The exact output must not move while the program gets faster.
if [[ $checksums != none ]]; then
  sums=$data/out/output.sha256
  : >"$sums"
  for f in "${files[@]}"; do
    read -r name _ _ <<<"$f"
    echo "$(sha256sum <"$data/out/$name.cli.txt" | cut -d' ' -f1)  $name" >>"$sums"
  done
  if [[ $checksums == record ]]; then
    cp "$sums" "$expected"
    echo "checksums recorded in $expected"
  else
    bad=0
    while read -r sum name; do
      want=$(awk -v n="$name" '$2 == n { print $1 }' "$expected" 2>/dev/null || true)
      if [[ -z $want ]]; then echo "checksum: $name has no stored value"
      elif [[ $want == "$sum" ]]; then echo "checksum: $name unchanged"
      else echo "checksum: $name CHANGED"; bad=1
      fi
    done <"$sums"
    exit $bad
  fi
fi
