#!/usr/bin/env bash
# Generates the sandbox's media into DIR (default: the sandbox data folder's media/):
# three qualities of one short H.264/AAC clip, SubRip and WebVTT subtitles (English and Arabic
# cues), posters, portraits, channel tiles, a logo and one HLS stream for live TV. Every title
# points at these few files. Skips the work when DIR already holds a complete set.
set -euo pipefail

out="${1:-}"
if [ -z "$out" ]; then
  echo "usage: $0 MEDIA_DIR" >&2
  exit 2
fi
stamp="$out/.media-v1"
if [ -f "$stamp" ]; then
  exit 0
fi
for tool in ffmpeg convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-media: $tool is missing; the sandbox will answer 404 for media" >&2
    exit 1
  fi
done

mkdir -p "$out"/{video,subtitles,posters,people,channels,brand,live}
ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
seconds=6

# Video: one clip per quality, a moving test pattern with a tone; small and quick to encode.
make_quality() {
  local name=$1 size=$2 rate=$3
  ff -f lavfi -i "testsrc2=size=${size}:rate=24" -f lavfi -i "sine=frequency=${rate}:sample_rate=44100" \
     -t "$seconds" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 24 \
     -c:a aac -b:a 64k -movflags +faststart -shortest "$out/video/video-${name}.mp4"
}
make_quality 240p 426x240 440 &
make_quality 360p 640x360 523 &
make_quality 480p 854x480 659 &

# Live TV: a short HLS stream (2-second segments).
ff -f lavfi -i "testsrc=size=640x360:rate=24" -f lavfi -i "sine=frequency=330:sample_rate=44100" \
   -t 8 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 48 -c:a aac -b:a 64k -shortest \
   -f hls -hls_time 2 -hls_list_size 0 -hls_playlist_type vod \
   -hls_segment_filename "$out/live/segment-%03d.ts" "$out/live/stream.m3u8" &

# Subtitles: a cue every second, English and Arabic in turn.
cues=("Welcome to Lumo Dorudu" "مرحباً بكم في لومو دورودو" "This is a sample subtitle" "هذه ترجمة تجريبية"
      "The quick brown fox" "نهاية المقطع")
{
  for i in "${!cues[@]}"; do
    printf '%d\n00:00:%02d,000 --> 00:00:%02d,900\n%s\n\n' "$((i + 1))" "$i" "$i" "${cues[$i]}"
  done
} > "$out/subtitles/subtitles.srt"
{
  printf 'WEBVTT\n\n'
  for i in "${!cues[@]}"; do
    printf '%d\n00:00:%02d.000 --> 00:00:%02d.900\n%s\n\n' "$((i + 1))" "$i" "$i" "${cues[$i]}"
  done
} > "$out/subtitles/subtitles.vtt"

# Images: gradients with a number, so posters are told apart at a glance.
colours=(SteelBlue DarkOrange SeaGreen Crimson SlateBlue Goldenrod Teal IndianRed DarkCyan Orchid OliveDrab Tomato)
font=()
for f in /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
  if [ -f "$f" ]; then font=(-font "$f"); break; fi
done
label() {  # label SIZE FROM TO TEXT FILE; falls back to a plain gradient when no font is usable
  convert -size "$1" "gradient:$2-$3" "${font[@]}" -gravity center -fill white -pointsize 72 -annotate 0 "$4" "$5" \
      2>/dev/null \
    || convert -size "$1" "gradient:$2-$3" "$5"
}
for i in $(seq 1 12); do
  label 300x450 "${colours[$((i - 1))]}" black "$i" "$(printf '%s/posters/poster-%02d.jpg' "$out" "$i")" &
done
for i in $(seq 1 6); do
  convert -size 200x200 "radial-gradient:${colours[$((i + 2))]}-black" "$out/people/person-$i.jpg" &
done
for i in 1 2 3; do
  label 320x180 "${colours[$((i + 5))]}" black "TV $i" "$out/channels/channel-$i.png" &
done
label 256x256 DarkOrange SteelBlue "L" "$out/brand/logo.png" &
wait

for f in video/video-240p.mp4 video/video-360p.mp4 video/video-480p.mp4 live/stream.m3u8 posters/poster-12.jpg; do
  if [ ! -s "$out/$f" ]; then
    echo "make-media: $f was not made" >&2
    exit 1
  fi
done
touch "$stamp"
echo "make-media: media ready in $out"
