#!/usr/bin/env bash
# Takes screenshots of the statistics window over a full catalogue of 32767 titles and a
# lending history of 200,000 events, in Czech and in English, on a virtual display.
#   scripts/screenshot-statistics.sh [build-folder]
# Defaults: build/ (as scripts/run.sh builds it); writes docs/screenshot-statistics-cs.png
# and docs/screenshot-statistics-en.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

scripts/install-deps.sh build display
missing=()
for package in imagemagick xdotool python3; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[[ -f "$build/CMakeCache.txt" ]] || cmake --preset dev >/dev/null
cmake --build "$build" --target tavrino --parallel "$(nproc)"

# A program folder of its own: the user's catalogue is never shown.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp -r dist/. "$folder/"
cp "$build/program/tavrino" "$folder/"

python3 - "$folder/data" <<'PYTHON'
import csv, datetime, random, sys
data = sys.argv[1]
random.seed(3)
media = ["DVD"] * 9 + ["Blu-ray"] * 5 + ["VHS"] * 2 + ["CD"] * 4 + ["LP"]
formats = ["PAL", "16:9", "4:3", "NTSC", "stereo", "5.1"]
genres = ["Drama", "Komedie", "Thriller", "Dokument", "Pohádka", "Akční", "Sci-fi", "Horor",
          "Muzikál", "Romantický", "Western", "Animovaný"]
languages = ["čeština"] * 6 + ["angličtina"] * 3 + ["slovenština", "němčina", "francouzština"]
qualities = ["výborná", "dobrá", "dobrá", "ušlá", "poškozená"]
words = ["Pelíšky", "Kolja", "Samotáři", "Obecná", "škola", "Vratné", "lahve", "Musíme",
         "si", "pomáhat", "Tmavomodrý", "svět", "Rebelové", "Knoflíkáři", "Návrat", "idiota"]
def field(text):
    return '"' + text.replace('"', "'") + '"'
titles = []
with open(data + "/medias.tvd", "wb") as out:
    for number in range(1, 32768):
        name = " ".join(random.choice(words) for _ in range(random.randint(1, 3)))
        year = str(int(random.triangular(1930, 2026, 2005)))
        fields = [str(number), random.choice(media), random.choice(formats), name,
                  random.choice(genres), "", "1", year, random.choice(languages),
                  str(random.randint(70, 180)), "", random.choice(qualities)] + [""] * 10
        if random.random() < 0.08:
            fields[12:17] = ["1.3.2026", "14 dní", "12", "Novák Jan", "777 123 456"]
        elif random.random() < 0.03:
            fields[17:21] = ["2.3.2026", "15", "Svoboda Petr", "602 111 222"]
        titles.append((str(number), name))
        out.write((",".join(field(f) for f in fields) + "\r\n").encode("cp1250"))
now = datetime.datetime.now().astimezone()
start = now - datetime.timedelta(days=5 * 365)
with open(data + "/history.csv", "w", newline="", encoding="utf-8") as out:
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["time", "event", "number", "title", "clientId", "name", "contact",
                     "lentDate", "lentUntil"])
    for i in range(100000):
        # More loans lately, and more in winter.
        at = start + (now - start) * (i / 100000) ** 0.7
        number, name = random.choice(titles)
        client = int(random.paretovariate(1.2)) % 800
        days = random.randint(1, 21)
        when = at.replace(microsecond=0).isoformat()
        back = (at + datetime.timedelta(days=days)).replace(microsecond=0).isoformat()
        row = [number, name, str(client), f"Klient {client}", "777 000 000",
               at.strftime("%-d.%-m.%Y"), ""]
        writer.writerow([when, "lend"] + row)
        writer.writerow([back, "return"] + row)
PYTHON

mkdir -p docs
export folder
for language in cs en; do
    rm -f "$folder/lang.abc"
    title=Statistika
    if [[ $language == en ]]; then
        cp dist/lang/english.abc "$folder/lang.abc"
        title=Statistics
    fi
    export picture="docs/screenshot-statistics-$language.png" title
    xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
        "$folder/tavrino" -geometry 1280x900+0+0 &
        program=$!
        sleep 12
        # Titul, then its entry Statistika: the twelfth command of the menu.
        xdotool mousemove 20 8 click 1
        sleep 1
        xdotool key --delay 100 Down Down Down Down Down Down Down Down Down Down Down Down Return
        for _ in $(seq 40); do
            window=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
            [[ -n "$window" ]] && break
            sleep 1
        done
        sleep 2
        import -window "$window" "$picture"
        kill "$program"
    '
    echo "Wrote $picture"
done
