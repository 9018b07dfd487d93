#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 30)
# on a corpus that starts from the seeds the project writes itself. A crash,
# a sanitizer report, a hang or a failed check fails the run; the input that
# caused it is kept under build/fuzz/artifacts/.
set -euo pipefail
seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTRIN_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
targets=(decode_render state_file settings_file)
cmake --build "$build" -j "$(nproc)" --target fuzz_make_seeds "${targets[@]/#/fuzz_}"

rm -rf "$build/seeds"
"$build/fuzz/fuzz_make_seeds" "$build/seeds"
# The other shapes of photo file the decoder meets: progressive, grayscale,
# restart markers, arithmetic coding, other chroma samplings.
djpeg -pnm -outfile "$build/seeds/picture.ppm" "$build/seeds/decode/photo-64x48.jpg"
variant=0
for options in "-progressive" "-grayscale" "-restart 1" "-arithmetic" "-sample 1x1" "-sample 2x1 -optimize"; do
  variant=$((variant + 1))
  # shellcheck disable=SC2086
  cjpeg $options -outfile "$build/seeds/decode/variant-$variant.jpg" "$build/seeds/picture.ppm"
done
mkdir -p "$build/artifacts"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
seed_folder() {
  case "$1" in
    decode_render) echo decode ;;
    state_file) echo state ;;
    settings_file) echo settings ;;
  esac
}
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== fuzz_$target for ${seconds}s"
  "$build/fuzz/fuzz_$target" "$corpus" "$build/seeds/$(seed_folder "$target")" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" 2>"$build/$target.log" ||
    { tail -60 "$build/$target.log"; echo "fuzz_$target failed"; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" | sed 's/^/   /'
done
