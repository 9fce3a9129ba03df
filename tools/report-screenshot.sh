#!/usr/bin/env bash
# report-screenshot.sh RIVO-CLI [PICTURE]
# Makes screenshots/report.png again: writes a CSV log of four days with fixed
# times (a wrap, a price change, a change matching, a sale the counters did
# not see, a gap and a clear at the unit), imports it into a new ledger,
# renders the owner's page with `rivo-cli report --format html` and takes the
# picture with headless Chromium (Debian's "chromium"). The same build makes
# the same picture.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: report-screenshot.sh RIVO-CLI [PICTURE]" >&2; exit 2; }
cli=$1
picture=${2:-$(cd "$(dirname "$0")/.." && pwd)/screenshots/report.png}
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || { echo "report-screenshot.sh: chromium is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=Asia/Tokyo LC_ALL=C.UTF-8

# Readings every two hours from 2026-12-14 00:00 to 2026-12-17 22:00 (+09:00).
awk 'BEGIN {
  OFS = ","
  print "time,port,version,firmware,price_1,price_2,price_3,price_4,sales_1,sales_2,sales_3,sales_4,total_sales,total_refunds,change_match_count,inserted,tube_1,tube_2,tube_3,tube_4,tube_5,tube_6,tube_7,tube_8,reference_1,reference_2,reference_3,reference_4,reference_5,reference_6,reference_7,reference_8,maximum_1,maximum_2,maximum_3,maximum_4,maximum_5,maximum_6,maximum_7,maximum_8,option_1,option_2,option_3,config_flags"
  split("120 150 500 1500", price, " ")
  split("65490 7020 3100 410", sales, " ")
  split("30 30 30 20 500 200 200 100", reference, " ")
  split("50 50 50 50 2000 999 999 999", maximum, " ")
  total = 48200; refunds = 300; matchings = 11
  for (day = 14; day <= 17; day++) {
    split("41 36 38 24 520 190 210 95", tube, " ")
    for (hour = 0; hour < 24; hour += 2) {
      step = (day - 14) * 12 + hour / 2
      if (hour >= 8 && hour <= 20) {
        sold[1] = 3 + step % 4; sold[2] = 2 + step % 3; sold[3] = step % 2; sold[4] = (step % 5 == 0)
        if (day == 15) { sold[1] += 2; sold[2] += 1 }
        if (day == 16 && hour >= 14) { sold[1] = 0; sold[2] = 0; sold[3] = 0; sold[4] = 0 }
        for (c = 1; c <= 4; c++) { sales[c] = (sales[c] + sold[c]) % 65536; total += sold[c] * price[c] }
        tube[1] -= sold[1] * 2 % 5; tube[2] -= 1 + step % 2; tube[3] -= step % 3; tube[5] -= sold[1]
      }
      if (day == 15 && hour == 14) total += 100                 # a sale the counters did not see
      if (day == 16 && hour == 0) { total = 0; matchings++ }    # change matching at closing
      if (day == 16 && hour == 10) price[2] = 160               # a new price for column 2
      if (day == 16 && (hour == 16 || hour == 18)) continue     # the PC was off
      if (day == 17 && hour == 10) {                            # counters cleared at the unit
        for (c = 1; c <= 4; c++) sales[c] = 1 + c % 2
        total = sales[1] * price[1] + sales[2] * price[2] + sales[3] * price[3] + sales[4] * price[4]
      }
      line = sprintf("2026-12-%02dT%02d:00:00+09:00,COM3,RIVO-COLUMN ver2.00,200", day, hour)
      for (c = 1; c <= 4; c++) line = line OFS price[c]
      for (c = 1; c <= 4; c++) line = line OFS sales[c]
      line = line OFS total OFS refunds OFS matchings OFS 0
      for (t = 1; t <= 8; t++) line = line OFS (tube[t] < 0 ? 0 : tube[t])
      for (t = 1; t <= 8; t++) line = line OFS reference[t]
      for (t = 1; t <= 8; t++) line = line OFS maximum[t]
      print line OFS 0 OFS 0 OFS 0 OFS 0
    }
  }
}' > "$work/rivo-sales.csv"

"$cli" ledger import "$work/rivo-sales.csv" --ledger "$work/ledger.sqlite" --unit kiosk-1
"$cli" report --ledger "$work/ledger.sqlite" --format html --output "$work/report.html"

mkdir -p "$work/profile"
"$browser" --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" --hide-scrollbars \
  --window-size=900,1680 --screenshot="$picture" "file://$work/report.html" 2>/dev/null
[ -s "$picture" ] || { echo "report-screenshot.sh: chromium wrote no picture" >&2; exit 1; }
echo "wrote $picture"
