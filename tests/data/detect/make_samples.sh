#!/bin/sh
# Writes the detection samples: the prose below, converted with iconv into the encoding each
# folder is named after. The folder name is the answer the detector must give. Run by hand
# from this folder (sh make_samples.sh); the output is deterministic.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/long.txt" <<'TEXT'
春の朝、駅までの道を歩いていると、川沿いの桜がもう半分ほど散っていることに気づいた。昨日の雨のせいだろう。花びらは水面に浮かび、ゆっくりと下流へ流れていく。通勤の人たちは誰も足を止めず、私もまた、いつものように時計を見ながら急ぎ足で橋を渡った。
それでも、改札の前で一度だけ振り返った。遠くから見る桜並木は、近くで見るよりもずっと淡く、まるで薄い紙を何枚も重ねたように見えた。来年もまたこの道を通るのだろうか。そう考えると、少しだけ胸の奥が温かくなった。
会社に着くと、机の上に小さな包みが置いてあった。隣の席の田中さんが、旅行のお土産だと言って笑った。中には和紙で包まれた干菓子が六つ入っていて、それぞれに季節の花の形がついていた。梅、桃、桜、藤、菖蒲、そして紫陽花。私は一つを手に取り、午後の休憩まで取っておくことにした。
昼休み、窓際の席で弁当を広げながら、午前中に書いた報告書を読み返した。数字の間違いが二か所、言い回しのおかしなところが三か所あった。文章というものは、書いた直後にはどこが悪いのか分からない。少し時間を置いてから読むと、自分の書いたものなのに他人の文章のように見えてくる。その距離が、直すためには必要なのだと思う。
夕方、帰りの電車の中で、今日一日に起きたことを手帳に書き留めた。桜のこと、お土産のこと、報告書のこと。どれも小さな出来事だが、書いておかなければすぐに忘れてしまう。十年後にこの手帳を開いたら、私は何を思うだろうか。
TEXT

cat > "$tmp/short.txt" <<'TEXT'
明日の会議は午後二時からです。
資料は三部印刷して、会議室の机に置いておいてください。
よろしくお願いします。
TEXT

# Half-width katakana and full-width digits, as on a shop receipt.
cat > "$tmp/receipt.txt" <<'TEXT'
ｺｰﾋｰ豆　２００ｇ　　　６８０円
ﾐﾙｸ　１本　　　　　　１９８円
ﾌﾗﾝｽﾊﾟﾝ　２個　　　　３６０円
合計　　　　　　　　１２３８円
ありがとうございました。
TEXT

# A character of JIS X 0212, which EUC-JP writes after 0x8F.
cat > "$tmp/supplementary.txt" <<'TEXT'
森鷗外の短編を読み返した。古い言葉づかいが多いが、声に出すと不思議に読みやすい。
TEXT

# English notes first, Japanese only after the first 1000 bytes.
{
  i=1
  while [ $i -le 16 ]; do
    echo "Line $i of the notes: the quick brown fox jumps over the lazy dog."
    i=$((i + 1))
  done
  echo "最後に日本語の一文を書いておく。ここまで英語だけだった。"
} > "$tmp/ascii-first.txt"

# A room list: every Japanese run is followed by a digit, so iconv closes each UTF-7 run
# with a hyphen.
cat > "$tmp/rooms.txt" <<'TEXT'
第1会議室は3階の301
第2会議室は5階の502
応接室は2階の201
受付の内線は100
TEXT

cat > "$tmp/english.txt" <<'TEXT'
Shopping list: bread, milk, two apples and a bag of coffee beans.
Remember to call the office before noon.
TEXT

conv() {  # conv FROM-FILE TO-CODE OUT
  iconv -f UTF-8 -t "$2" "$tmp/$1" > "$3"
}
bom() {  # bom BYTES OUT: the mark, then the rest of OUT
  { printf "$1"; cat "$2"; } > "$tmp/with-bom" && mv "$tmp/with-bom" "$2"
}

mkdir -p SJIS EUC JIS UTF8 UTF7 UNICODE
conv long.txt CP932 SJIS/prose-long.txt
conv short.txt CP932 SJIS/prose-short.txt
conv receipt.txt CP932 SJIS/receipt-katakana.txt
cp "$tmp/english.txt" SJIS/english-ascii.txt

conv long.txt EUC-JP-MS EUC/prose-long.txt
conv short.txt EUC-JP-MS EUC/prose-short.txt
conv receipt.txt EUC-JP-MS EUC/receipt-katakana.txt
conv supplementary.txt EUC-JP EUC/supplementary-0212.txt

conv long.txt ISO-2022-JP JIS/prose-long.txt
conv short.txt ISO-2022-JP JIS/prose-short.txt

conv long.txt UTF-8 UTF8/prose-long.txt
conv short.txt UTF-8 UTF8/prose-short.txt
conv short.txt UTF-8 UTF8/prose-short-bom.txt
bom '\357\273\277' UTF8/prose-short-bom.txt
conv ascii-first.txt UTF-8 UTF8/ascii-first.txt

conv long.txt UTF-7 UTF7/prose-long.txt
conv short.txt UTF-7 UTF7/prose-short.txt
conv rooms.txt UTF-7 UTF7/room-list.txt

conv long.txt UTF-16LE UNICODE/prose-long-bom.txt
bom '\377\376' UNICODE/prose-long-bom.txt
conv long.txt UTF-16LE UNICODE/prose-long-no-bom.txt
conv english.txt UTF-16LE UNICODE/english-no-bom.txt
