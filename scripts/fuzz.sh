#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan and UBSan) in their own build
# directory and runs every target for the given number of seconds (default
# 60) over a seed corpus taken from the test fixtures and the samples, with
# the large and deep hostile shapes each reader bounds among them: the
# document reader, the RTF reader of contents, a web page pasted into a content
# (its pictures decoded, its resources read through the guarded read only), the logic text reader, the
# C/C++ source converter, the text model reader, the requirements tool's reply
# reader and item description reader, the tagged text with its sentence
# patterns, the analyser's word list, the logic text checker, the ZIPC
# state-table text, the conversion template and outline sections of the
# Japanese-processing route, the dependency parser's output (with the chunk
# analysis run on it), the dependency parser's own links, the preprocess
# template, the parse of a document in chunks, the exchange CSV files
# (attributes, traceability, vocabulary), the program's settings file and the
# encoding decision that every reader of outside text goes through (the ZIPC text and
# the text model readers also get their seeds in other encodings), the terms file, the
# report of the evaluation program and a CSV file read whole from its bytes to its rows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${ZUP_FUZZ_BUILD_DIR:-$root/build-fuzz}
corpus=$(mktemp -d)
rtf_corpus=$(mktemp -d)
logic_corpus=$(mktemp -d)
c_corpus=$(mktemp -d)
mdl_corpus=$(mktemp -d)
reply_corpus=$(mktemp -d)
html_corpus=$(mktemp -d)
page_corpus=$(mktemp -d)
page_files=$(mktemp -d)
tagged_corpus=$(mktemp -d)
words_corpus=$(mktemp -d)
checker_corpus=$(mktemp -d)
zipc_corpus=$(mktemp -d)
jpn_template_corpus=$(mktemp -d)
jpn_outline_corpus=$(mktemp -d)
parser_corpus=$(mktemp -d)
links_corpus=$(mktemp -d)
template_corpus=$(mktemp -d)
exchange_corpus=$(mktemp -d)
encoding_corpus=$(mktemp -d)
terms_corpus=$(mktemp -d)
report_corpus=$(mktemp -d)
csv_corpus=$(mktemp -d)
settings_corpus=$(mktemp -d)
trap 'rm -rf "$page_corpus" "$page_files" "$settings_corpus" "$terms_corpus" "$report_corpus" "$csv_corpus" "$exchange_corpus" "$corpus" "$rtf_corpus" "$logic_corpus" "$c_corpus" "$mdl_corpus" "$reply_corpus" "$html_corpus" "$tagged_corpus" "$words_corpus" "$checker_corpus" "$zipc_corpus" "$jpn_template_corpus" "$jpn_outline_corpus" "$parser_corpus" "$links_corpus" "$template_corpus" "$encoding_corpus"' EXIT

. "$root/scripts/ccache-env.sh"
export QT_QPA_PLATFORM=offscreen

# Leaks are reported by the sanitized test run; here crashes, undefined
# behaviour, inputs slower than the time limit and runaway memory count.
# The inputs behind a finding are kept in the build directory, one folder per
# target, never in the checkout; each target's own output goes to a log there.
# A target runs in two steps: every seed longer than the mutation length once,
# whole, so the large and deep hostile shapes reach the reader as they are;
# then the given time of mutations no longer than that length, on every seed
# (the long ones enter cut to it), so the run is spent on many small inputs.
mutation_len=${ZUP_FUZZ_MAX_LEN:-4096}
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024)
summary=()
failures=0

# The verdict of one libFuzzer log: what went wrong, if anything.
fuzz_verdict() {
  local log=$1 rc=$2
  if grep -q -e 'ERROR: libFuzzer: timeout' -e 'ALARM: working on the last Unit' "$log"; then echo TIMEOUT
  elif grep -q -e 'out-of-memory' -e 'ERROR: libFuzzer: malloc' "$log"; then echo OUT-OF-MEMORY
  elif ((rc != 0)); then echo "FAILED (exit $rc)"
  else echo ok; fi
}

run_target() {
  local target=$1 seeds=$2 time=$3
  local artifacts=$build/fuzz-artifacts/$target logs=$build/fuzz-logs
  local whole_log=$logs/$target.seeds.log mutate_log=$logs/$target.log
  local -a large
  mkdir -p "$artifacts" "$logs"
  mapfile -t large < <(find "$seeds" -type f -size +"${mutation_len}"c | sort)
  local whole_rc=0 mutate_rc=0
  : >"$whole_log"
  if ((${#large[@]})); then
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/tests/fuzz/$target" "${limits[@]}" -artifact_prefix="$artifacts/" "${large[@]}" \
      >"$whole_log" 2>&1 || whole_rc=$?
  fi
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/fuzz/$target" "$seeds" "${limits[@]}" -max_total_time="$time" -max_len="$mutation_len" \
    -artifact_prefix="$artifacts/" -print_final_stats=1 >"$mutate_log" 2>&1 || mutate_rc=$?
  local slowest executions whole_verdict mutate_verdict
  slowest=$(sed -n 's/^Executed .* in \([0-9]*\) ms$/\1/p' "$whole_log" | sort -n | tail -n 1)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$mutate_log" | tail -n 1)
  whole_verdict=$(fuzz_verdict "$whole_log" "$whole_rc")
  mutate_verdict=$(fuzz_verdict "$mutate_log" "$mutate_rc")
  local status=ok
  if [[ $whole_verdict != ok ]]; then status="long seeds: $whole_verdict"
  elif [[ $mutate_verdict != ok ]]; then status=$mutate_verdict
  elif ((${executions:-0} == 0)); then status="NO EXECUTIONS"; fi
  summary+=("$(printf 'fuzz %-30s %3d long seeds (slowest %6s ms)  %9s executions in %ss  %s' \
    "$target" "${#large[@]}" "${slowest:--}" "${executions:-0}" "$time" "$status")")
  if [[ $status != ok ]]; then
    failures=$((failures + 1))
    tail -n 40 "$whole_log" "$mutate_log" >&2
  fi
}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZUP_FUZZ=ON -DZUP_BUILD_TESTS=OFF -DZUP_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target zup_document_fuzz zup_rtf_fuzz zup_logic_text_fuzz zup_c_source_fuzz zup_mdl_fuzz \
  zup_jama_reply_fuzz zup_jama_item_html_fuzz zup_tagged_text_fuzz zup_analyser_output_fuzz zup_logic_checker_fuzz \
  zup_zipc_text_fuzz zup_jpn_template_fuzz zup_jpn_outline_fuzz zup_parser_output_fuzz zup_depparser_links_fuzz zup_preprocess_template_fuzz \
  zup_chunked_parse_fuzz zup_exchange_csv_fuzz zup_text_encoding_fuzz zup_terms_file_fuzz \
  zup_evaluation_report_fuzz zup_cp932_csv_file_fuzz
cmake --build "$build" --target zup_settings_fuzz zup_outside_html_fuzz

find "$root/tests/data" "$root/samples" -name '*.zup' -exec cp {} "$corpus/" \;
# A chain of "Child" links twice as deep as the depth limit: too large to keep
# as a fixture, a few lines to make.
awk 'BEGIN {
  n = 2001
  printf "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zup Version=\"0.4.0\"><Document><Functions/>"
  printf "<FunctionHolder Root=\"1\">\n"
  for (i = 1; i < n; ++i)
    printf "<Function InternalID=\"%d\"><Child Descriptor=\"%d\"/></Function>\n", i, i + 1
  printf "<Function InternalID=\"%d\"/>\n</FunctionHolder></Document></Zup>\n", n
}' >"$corpus/deep-chain.zup"
# Ten functions each listing the next three times: a file of a kilobyte whose
# tree holds 29,524 placements, within the limits.
awk 'BEGIN {
  n = 10
  printf "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zup Version=\"0.4.0\"><Document><Functions/>"
  printf "<FunctionHolder Root=\"1\">\n"
  for (i = 1; i <= n; ++i) {
    printf "<Function InternalID=\"%d\">", i
    for (c = 0; c < 3 && i < n; ++c) printf "<Child Descriptor=\"%d\"/>", i + 1
    printf "</Function>\n"
  }
  printf "</FunctionHolder></Document></Zup>\n"
}' >"$corpus/shared-within.zup"
run_target zup_document_fuzz "$corpus" "$seconds"
# The parse in chunks checks itself against the parse of the whole on the same documents.
run_target zup_chunked_parse_fuzz "$corpus" "$seconds"

find "$root/tests/data" -name '*.rtf' -exec cp {} "$rtf_corpus/" \;
# Deep nesting and a long binary run are the shapes the reader bounds.
awk 'BEGIN { printf "{\\rtf1 "; for (i = 0; i < 300; ++i) printf "{"; printf "x"; for (i = 0; i < 300; ++i) printf "}"; printf "}" }' \
  >"$rtf_corpus/deep.rtf"
printf '{\\rtf1 a{\\pict\\bin99999 x}}' >"$rtf_corpus/bin.rtf"
run_target zup_rtf_fuzz "$rtf_corpus" "$seconds"

find "$root/tests/data/c2zup/expected" -name '*.txt' -exec cp {} "$logic_corpus/" \;
# Deep outlines, a long line and an unclosed source block are the shapes the reader bounds.
awk 'BEGIN { n = ""; for (i = 1; i <= 1100; ++i) { n = n "1."; printf "<%s>F%d\nDo<a>{%d}\n", n, i, i } }' \
  >"$logic_corpus/deep.txt"
awk 'BEGIN { printf "<0.>R\nDo<"; for (i = 0; i < 100000; ++i) printf "m"; printf ">{1}\n/+原文+/\n<1.>X\n" }' \
  >"$logic_corpus/long.txt"
# Control structures nested 100,000 deep, and one heading 100,000 levels deep.
awk 'BEGIN { printf "<0.>R\n"; for (i = 0; i < 100000; ++i) printf "if <a>{b}\n"; for (i = 0; i < 100000; ++i) printf "endif\n" }' \
  >"$logic_corpus/nested-if.txt"
awk 'BEGIN { printf "<0.>R\n<"; for (i = 0; i < 100000; ++i) printf "1."; printf ">F\nDo<a>{1}\n" }' >"$logic_corpus/deep-heading.txt"
run_target zup_logic_text_fuzz "$logic_corpus" "$seconds"

find "$root/tests/data/c2zup" -path "$root/tests/data/c2zup/expected" -prune -o -type f -exec cp {} "$c_corpus/" \;
# Unclosed strings, comments and bodies, and a long chain of calls.
printf 'void F(void){ s = "abc;\n/* x\nvoid G(void){ if(a){ \n#if 2\n#else\n#else\n' >"$c_corpus/open.cpp"
awk 'BEGIN { for (i = 0; i < 300; ++i) printf "void F%d(void){\n F%d();\n}\n", i, i + 1 }' >"$c_corpus/chain.cpp"
# 2,000 nested ifs in one body, ten times the nesting the converter allows.
awk 'BEGIN { printf "void F(void){\n"; for (i = 0; i < 2000; ++i) printf "if (a) {\n"; for (i = 0; i < 2000; ++i) printf "}\n"; printf "}\n" }' \
  >"$c_corpus/nested-if.cpp"
run_target zup_c_source_fuzz "$c_corpus" "$seconds"

find "$root/tests/data/simulink" -name '*.mdl' -exec cp {} "$mdl_corpus/" \;
# Deeply nested subsystems, a huge SID and port number, and an unclosed Line.
awk 'BEGIN { printf "Model {\nSystem {\nName \"m\"\n"; for (i = 0; i < 200; ++i) printf "Block {\nBlockType SubSystem\nName \"S\"\nSID \"%d\"\nSystem {\nName \"S\"\n", i
  for (i = 0; i < 200; ++i) printf "}\n}\n"; printf "}\n}\n" }' >"$mdl_corpus/deep.mdl"
printf 'Model {\nSystem {\nName "m"\nBlock {\nBlockType Gain\nName "g"\nSID "2000000000"\nPorts [4000, 1]\n}\nLine {\nSrcBlock "g"\nSrcPort 4000\nDstBlock "g"\nDstPort 1\n' >"$mdl_corpus/open.mdl"
# 200 blocks of 4,096 inputs and outputs each: more ports than the model as a whole allows.
awk 'BEGIN { printf "Model {\nName \"m\"\nSystem {\nName \"m\"\n"
  for (i = 1; i <= 200; ++i) printf "Block {\nBlockType Gain\nName \"g%d\"\nSID \"%d\"\nPorts [4096, 4096]\n}\n", i, i
  printf "}\n}\n" }' >"$mdl_corpus/ports.mdl"
# The same model declaring windows-1252, and in UTF-8 and UTF-16 without a declaration.
printf 'Model {\nSavedCharacterEncoding "windows-1252"\nSystem {\nName "T [\xb0C]"\n}\n}\n' >"$mdl_corpus/declared.mdl"
printf 'Model {\nSystem {\nName "速度"\n}\n}\n' >"$mdl_corpus/utf8.mdl"
printf 'Model {\nSystem {\nName "速度"\n}\n}\n' | iconv -f UTF-8 -t UTF-16LE >"$mdl_corpus/utf16.mdl"
run_target zup_mdl_fuzz "$mdl_corpus" "$seconds"

find "$root/tests/data/reqlink" -name '*.json' -exec cp {} "$reply_corpus/" \;
# Deep nesting, a long string and a number beyond a double's range are the shapes the reply reader bounds.
awk 'BEGIN { printf "{\"data\":"; for (i = 0; i < 300; ++i) printf "["; for (i = 0; i < 300; ++i) printf "]"; printf "}" }' \
  >"$reply_corpus/deep.json"
printf '{"data":6e888888}' >"$reply_corpus/huge-number.json"
# Objects nested 100,000 deep.
awk 'BEGIN { printf "{\"data\":"; for (i = 0; i < 100000; ++i) printf "{\"a\":"; printf "0"; for (i = 0; i <= 100000; ++i) printf "}" }' \
  >"$reply_corpus/deep-objects.json"
run_target zup_jama_reply_fuzz "$reply_corpus" "$seconds"

# Pages whose pictures and backgrounds name a FIFO, devices and a huge sparse file: none may
# block or be read beyond the limit.
mkfifo "$page_files/pipe.png"
truncate -s 3G "$page_files/huge.png"
png=$(base64 -w0 "$(ls -S "$root"/resources/pictures/*.png | tail -n 1)")
for target in "$page_files/pipe.png" "file://$page_files/pipe.png" /dev/zero /dev/urandom /dev/stdin "$page_files/huge.png" "$page_files"; do
  name=$(printf '%s' "$target" | tr -c 'a-z0-9' '_')
  printf '<p>a <img src="%s" width="20"> b</p>' "$target" >"$page_corpus/img$name.html"
  printf '<body background="%s"><p style="background-image: url(%s)">t</p><table background="%s"><tr><td>c</td></tr></table><img src="data:image/png;base64,%s"></body>' \
    "$target" "$target" "$target" "$png" >"$page_corpus/background$name.html"
done
printf '<img src="data:image/png;base64,%s" width="4000000" height="-3">' "$png" >"$page_corpus/data.html"
awk 'BEGIN { for (i = 0; i < 2000; ++i) printf "<div>"; printf "<img src=\"/dev/zero\">"; for (i = 0; i < 2000; ++i) printf "</div>" }' \
  >"$page_corpus/deep.html"
run_target zup_outside_html_fuzz "$page_corpus" "$seconds"

find "$root/tests/data/reqlink" -name '*.html' -exec cp {} "$html_corpus/" \;
# Deeply nested blocks, unclosed blocks and skipped heading levels.
awk 'BEGIN { printf "<h6>@Zup</h6>"; for (i = 0; i < 3000; ++i) printf "<p>loop</p>"; printf "<p>Do &lt;a&gt;{b}</p>" }' \
  >"$html_corpus/deep.html"
awk 'BEGIN { for (i = 0; i < 2000; ++i) printf "<h%d>F%d</h%d><h6>@Zup</h6><p>Fn [F%d]</p>", i % 6 + 1, i, i % 6 + 1, i + 1 }' \
  >"$html_corpus/levels.html"
run_target zup_jama_item_html_fuzz "$html_corpus" "$seconds"

find "$root/tests/data/nlp" -name '*.txt' ! -name '*.expected.txt' -exec cp {} "$tagged_corpus/" \;
# Sections left open at every depth and a long run of separators.
awk 'BEGIN { for (i = 1; i <= 500; ++i) printf "[構文F00%d+]\n・温度が高い\n", i % 7 + 1 }' | iconv -t CP932 >"$tagged_corpus/open.txt"
awk 'BEGIN { printf "[構文F001+]\n"; for (i = 0; i < 20000; ++i) printf "、"; printf "場合、他の場合、\n" }' | iconv -t CP932 >"$tagged_corpus/commas.txt"
run_target zup_tagged_text_fuzz "$tagged_corpus" "$seconds"

printf '温度\t名詞,一般,*\nが\t助詞,格助詞,一般\n高い\t形容詞,自立,*\n、\t記号,読点,*\nEOS\n' >"$words_corpus/words.txt"
printf 'が\t助詞,格助詞\n\t,\n\t,,\nEOS\n' >"$words_corpus/edges.txt"
run_target zup_analyser_output_fuzz "$words_corpus" "$seconds"

find "$root/tests/data/nlp" -name '*.expected.txt' -exec cp {} "$checker_corpus/" \;
awk 'BEGIN { for (i = 0; i < 5000; ++i) printf "if <a>{b}\nswitch <c>\nloop\nwhile <d>{e}\nfor <i>{0}; <i>{n}; <i>{1}\n"; printf "<1.>x\n" }' \
  >"$checker_corpus/open.txt"
run_target zup_logic_checker_fuzz "$checker_corpus" "$seconds"

find "$root/tests/data/zipc" -name '*.txt' -exec cp {} "$zipc_corpus/" \;
# Parents nested past the cap, a child count beyond the file and a slot count that overflows.
awk 'BEGIN { printf "%%Header%%\r\n%%Event%%\r\n1\r\n%%Event Group%%\r\n0\r\n%%State%%\r\n1\r\n%%State Group%%\r\n0\r\n%%Action%%\r\n1\r\n0\r\n"
  for (i = 0; i < 300; ++i) printf "%%StmAcParent%%\r\n1 1 -1 0 0\r\n1\r\n"; printf "%%Event Start Activity%%\r\n" }' >"$zipc_corpus/deep.txt"
printf '%%Header%%\n%%Event%%\n65536\n%%Event Group%%\n0\n%%State%%\n65536\n%%State Group%%\n0\n%%Action%%\n0\n%%StmAcParent%%\n2147483647 2147483647 0 0 0\n2147483647\n' >"$zipc_corpus/counts.txt"
# The fixture as other tools save it: UTF-8, EUC-JP and UTF-16 with a mark.
iconv -f CP932 -t UTF-8 "$root/tests/data/zipc/import.txt" >"$zipc_corpus/utf8.txt"
iconv -f CP932 -t EUC-JP "$root/tests/data/zipc/import.txt" >"$zipc_corpus/euc.txt"
iconv -f CP932 -t UTF-16 "$root/tests/data/zipc/import.txt" >"$zipc_corpus/utf16.txt"
run_target zup_zipc_text_fuzz "$zipc_corpus" "$seconds"

# A template with every tag, remarks, a value that climbs out and one just over the cap.
printf '[変換ガイド]\r\n#remark\r\nguide.rtf\r\n[編集ファイル]\r\n..\\x\r\n[形態素解析コマンド]\r\n"/usr/bin/mecab" -Owakati\r\n[構文評価実行パス]\r\n[構文評価コマンド]\r\n' |
  iconv -t CP932 >"$jpn_template_corpus/tags.txt"
head -c 1048577 /dev/zero | tr '\0' 'a' >"$jpn_template_corpus/big.txt"
run_target zup_jpn_template_fuzz "$jpn_template_corpus" "$seconds"
cp "$root/tests/data/jproc/"*.txt "$jpn_outline_corpus/"
# Deep outline numbers, empty sections, entries without a number and header tags at the end.
awk 'BEGIN { n = ""; for (i = 1; i <= 300; ++i) { n = n "1."; printf "[目次O001+]\n%sF%d\n[目次O001-]\n[目次O001+]\n[目次O001-]\n", n, i }
  printf "[目次O001+]\n見出し\n[ヘッダーH003]\n" }' | iconv -t CP932 >"$jpn_outline_corpus/deep.txt"
run_target zup_jpn_outline_fuzz "$jpn_outline_corpus" "$seconds"

cp "$root"/tests/data/nlpa/*.xml "$parser_corpus/"
# One sentence whose chunks each link to the next: the longest chain the analysis walks.
awk 'BEGIN { printf "<sentence>"; for (i = 0; i < 2000; ++i) printf "<chunk link=\"%d\" func=\"%d\"><tok id=\"%d\" feature=\"名詞,一般,*,*,*,*,x\">x</tok></chunk>", i + 1, i, i; printf "</sentence>\n" }' \
  >"$parser_corpus/chain.xml"
run_target zup_parser_output_fuzz "$parser_corpus" "$seconds"

# The dependency parser's links over runs of tagged words (each byte picks one): every
# word once, and one sentence of 200,000 words, which must link in linear time.
awk 'BEGIN { for (i = 0; i < 64; ++i) printf "%c", 65 + i % 32 }' >"$links_corpus/words"
awk 'BEGIN { for (i = 0; i < 200000; ++i) printf "%c", 65 + (i * 7) % 32 }' >"$links_corpus/long"
run_target zup_depparser_links_fuzz "$links_corpus" "$seconds"

printf '必須,a,X,Y\n出力,[,a,]\n\0XとY\n' | iconv -f UTF-8 -t CP932 >"$template_corpus/required.bin"
printf '行頭\n自由,f\n必須,b,場合\n任意,o,は\n出力,f,改行,b\n一時退避\n必須,k,A\n出力,k\n\0温度が高い場合は、A。\n' |
  iconv -f UTF-8 -t CP932 >"$template_corpus/free.bin"
printf '行末\n必須,a,X\n出力,a,X\n\0AX\nX\n' >"$template_corpus/runaway.bin"
cp "$root"/tests/data/nlpa/preprocess-*.bin "$template_corpus/"
# A one-character pattern over 300,000 characters: every match rewrites the text.
{ printf '必須,a,X\n出力,a\n' | iconv -f UTF-8 -t CP932; printf '\0'; awk 'BEGIN { for (i = 0; i < 150000; ++i) printf "aX" }'; } \
  >"$template_corpus/one-character.bin"
run_target zup_preprocess_template_fuzz "$template_corpus" "$seconds"

# Each exchange file as written, and again with an empty first cell, as a document
# never saved writes it, so that the imports go past the question of the document.
for file in "$root"/tests/data/exchange/*.csv; do
  cp "$file" "$exchange_corpus/"
  { printf '"",\r\n'; tail -n +2 "$file"; } >"$exchange_corpus/unsaved-$(basename "$file")"
done
# Quoted cells over many lines, a quote never closed and 20,000 rows of one label.
awk 'BEGIN { printf "\"\",\r\n\"t\",\r\n\r\n\"\",\"s\",\"A\",\r\n\"\",\"e\",\""; for (i = 0; i < 5000; ++i) printf "x\n"; printf "\",\r\n\"h\",\r\n"
  for (i = 0; i < 20000; ++i) printf "\"\x27" "0\",\"n\",\"a\",\r\n"; printf "\"open" }' >"$exchange_corpus/hostile.csv"
run_target zup_exchange_csv_fuzz "$exchange_corpus" "$seconds"

# One short text in each encoding the decision tells apart, and a declaration line.
printf '\xca\xb2/\xdb\xb0/\xcf\xb2\xc5\xbd/\xd0\xbd\r\n\x87\x40\xfa\x40' >"$encoding_corpus/cp932.txt"
printf ',温度,速度\r\n' >"$encoding_corpus/utf8.txt"
printf '\xef\xbb\xbf開始\n' >"$encoding_corpus/utf8-bom.txt"
printf '開始\nボタンを押す\n' | iconv -f UTF-8 -t EUC-JP >"$encoding_corpus/euc.txt"
printf 'A=開始\r\n' | iconv -f UTF-8 -t UTF-16LE >"$encoding_corpus/utf16.txt"
printf 'A=開始\r\n' | iconv -f UTF-8 -t UTF-16 >"$encoding_corpus/utf16-bom.txt"
printf 'T [\xb0C] caf\xe9\n' >"$encoding_corpus/latin1.txt"
printf '@windows-1252\nT [\xb0C]\n' >"$encoding_corpus/declared.txt"
# ISO-2022-JP whole, cut inside a kanji and with its NEC row; its Korean form; files whose
# lines mix UTF-8 and Shift_JIS or Shift_JIS and windows-1252; windows-1252 letters; Korean.
printf '信号名,初期値\n開始\n' | iconv -f UTF-8 -t ISO-2022-JP >"$encoding_corpus/iso2022jp.txt"
printf 'ok\n\x1b$B?.9\x1b(B\n\x1b$B-!\x1b(B \x1b(I4]<^]\x1b(B\n' >"$encoding_corpus/iso2022jp-edges.txt"
printf '\x1b$)C\x0e\x3c\x33\x0f\n' >"$encoding_corpus/iso2022kr.txt"
{ printf '信号名,初期値\n温度,高い\n'; printf '速度,低い\n' | iconv -f UTF-8 -t CP932; } >"$encoding_corpus/mixed-utf8-cp932.txt"
{ printf '温度,高い\r\n' | iconv -f UTF-8 -t CP932; printf 'Temp\x92s high,ok\r\n'; } >"$encoding_corpus/mixed-cp932-1252.txt"
printf '\x8aKODA \x8eilina\n\x8aroub,\x8e\xe1rovka\n' >"$encoding_corpus/windows-1252-letters.txt"
printf '입력 전압이 낮으면 경보\n' | iconv -f UTF-8 -t EUC-KR >"$encoding_corpus/euc-kr.txt"
run_target zup_text_encoding_fuzz "$encoding_corpus" "$seconds"

# Terms as the export writes them, a file without line ends up to the size the import
# takes, an end-of-file byte, lines without "=" and names of no term.
cp "$root/tests/data/terms/"*.txt "$terms_corpus/"
printf 'Message-Function-ja-=a\x1aMessage-Function-en-=b\nno equals sign\n=\nUnknown=x' >"$terms_corpus/edges.txt"
head -c 1048576 /dev/zero | tr '\0' '=' >"$terms_corpus/long-line.txt"
run_target zup_terms_file_fuzz "$terms_corpus" "$seconds"

# Reports declaring UTF-8, Shift_JIS and an encoding nobody reads, and one long line.
printf '<html><head><meta charset="UTF-8"></head><body>評価: 良\r\n</body></html>\n' >"$report_corpus/utf8.html"
printf '<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">\n評価\n' | iconv -f UTF-8 -t CP932 >"$report_corpus/sjis.html"
printf '<meta charset="x-none">\n\xff\xfe\n' >"$report_corpus/unknown.html"
awk 'BEGIN { printf "<meta charset=UTF-8>"; for (i = 0; i < 200000; ++i) printf "charset=UTF-8 " }' >"$report_corpus/long.html"
run_target zup_evaluation_report_fuzz "$report_corpus" "$seconds"

# Rules as written, in UTF-8 with a mark, quoted cells over lines, a quote never closed
# and 20,000 rows.
printf '"a1","s1","a2","s2","c","cs","u"\r\n"温度","高い","温度","低い","","","0"\r\n' | iconv -f UTF-8 -t CP932 >"$csv_corpus/rules.csv"
printf '\xef\xbb\xbf"a","b","c","d","e","f","1"\n"x\ny","b","c","d","e","f","1"\n"open' >"$csv_corpus/edges.csv"
awk 'BEGIN { printf "h\r\n"; for (i = 0; i < 20000; ++i) printf "m%d,s,m,t,d,u,1\r\n", i }' >"$csv_corpus/rows.csv"
run_target zup_cp932_csv_file_fuzz "$csv_corpus" "$seconds"

# The settings file as the program writes it (terms, recent files, a long text), one that
# does not parse, and groups and keys nested and escaped as QSettings writes them.
printf '[General]\nlanguage=0\nDefaultFolder=/home/user/docs\nFunction=\\x5358\\x4f4d\\x6a5f\\x80fd\nRecentFile1=@ByteArray(/tmp/a.zup)\n' >"$settings_corpus/written.conf"
printf '[General\nlanguage=0\n\0\xff' >"$settings_corpus/unparsed.conf"
printf '[a%%2Fb]\nc\\d=1\n"e f"="g, h"\nlist=a, b, @Variant(\\0\\0\\0\\x7f\\0)\n' >"$settings_corpus/escaped.conf"
awk 'BEGIN { printf "[General]\nFunction="; for (i = 0; i < 40000; ++i) printf "a"; printf "\n" }' >"$settings_corpus/long.conf"
run_target zup_settings_fuzz "$settings_corpus" "$seconds"

printf '%s\n' "${summary[@]}"
if ((failures)); then
  echo "fuzz: $failures of ${#summary[@]} targets did not fuzz cleanly (logs in $build/fuzz-logs)"
  exit 1
fi
echo "fuzz: all ${#summary[@]} targets fuzzed, none timed out"
