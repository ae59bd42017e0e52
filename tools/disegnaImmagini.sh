#!/bin/bash
# Draws the installation images of img/6 (toolbar strip, home-page picture,
# program icon). Needs ImageMagick; the results are committed, so the build
# does not. Run from the repository root: bash tools/disegnaImmagini.sh
set -euo pipefail
OUT=install/img/6
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
BG='#f0f0f0'
FONT=DejaVu-Sans-Bold

# Each toolbar picture is drawn at 96x96 and scaled to 24x24 for smooth edges.
icona() {  # name, draw commands...
    local nome=$1; shift
    convert -size 96x96 "xc:$BG" -strokewidth 6 "$@" -resize 24x24 "$TMP/$nome.png"
}
# 0 home
icona 0 -fill '#c0392b' -stroke '#7b241c' -draw "polygon 48,10 88,46 8,46" \
        -fill '#f5deb3' -stroke '#8d6e63' -draw "rectangle 20,46 76,86" \
        -fill '#6d4c41' -stroke none -draw "rectangle 40,60 56,86"
# 1 save (diskette)
icona 1 -fill '#1f4e8c' -stroke '#0d2a4f' -draw "roundrectangle 10,10 86,86 8,8" \
        -fill white -stroke none -draw "rectangle 24,14 72,40" \
        -fill '#b0bec5' -draw "rectangle 26,58 70,86" \
        -fill '#0d2a4f' -draw "rectangle 58,18 66,36"
# 2 add
icona 2 -fill '#2e8b3a' -stroke '#1b5e20' -draw "circle 48,48 48,8" \
        -fill white -stroke none -draw "rectangle 42,22 54,74" -draw "rectangle 22,42 74,54"
# 3 open (folder)
icona 3 -fill '#e0a82e' -stroke '#8a6212' -draw "polygon 8,22 36,22 44,30 88,30 88,84 8,84" \
        -fill '#f6c453' -draw "polygon 8,84 20,44 96,44 88,84"
# 4 delete
icona 4 -stroke '#b71c1c' -strokewidth 16 -draw "line 20,20 76,76" -draw "line 76,20 20,76"
# 5 duplicate (two sheets)
icona 5 -fill white -stroke '#37474f' -draw "rectangle 12,10 60,70" \
        -fill '#e3f2fd' -draw "rectangle 36,28 84,88" \
        -stroke '#90a4ae' -strokewidth 4 -draw "line 46,46 74,46" -draw "line 46,58 74,58" -draw "line 46,70 66,70"
# 6 back (to the linked record)
icona 6 -fill '#1565c0' -stroke '#0d47a1' -draw "polygon 8,48 44,14 44,34 88,34 88,62 44,62 44,82"
# 7 search
icona 7 -fill '#bbdefb' -stroke '#263238' -strokewidth 8 -draw "circle 40,40 40,14" \
        -strokewidth 14 -draw "line 60,60 86,86"
# 8 print
icona 8 -fill '#eceff1' -stroke '#37474f' -draw "rectangle 26,8 70,36" \
        -fill '#78909c' -draw "roundrectangle 8,34 88,72 6,6" \
        -fill white -draw "rectangle 24,56 72,90" \
        -stroke '#90a4ae' -strokewidth 4 -draw "line 32,68 64,68" -draw "line 32,78 58,78"
convert "$TMP"/{0,1,2,3,4,5,6,7,8}.png +append -alpha off -type TrueColor "BMP3:$OUT/toolbar.bmp"

# Program icon, 48x48: an I-beam section on steel blue with a weld spark.
convert -size 192x192 xc:none -fill '#1f4e8c' -draw "roundrectangle 4,4 188,188 28,28" \
        -fill '#dfe6ee' -draw "rectangle 40,36 152,60" -draw "rectangle 84,60 108,132" \
        -draw "rectangle 40,132 152,156" \
        -fill '#ffb300' -draw "circle 150,44 150,30" \
        -resize 48x48 -background '#1f4e8c' -alpha remove -type TrueColor "BMP3:$OUT/icona.bmp"

# Home picture, 699x458: a steel truss over a blue gradient, name and scope.
W=699; H=458
convert -size ${W}x${H} gradient:'#2c5d94'-'#0f2238' \
    -stroke '#c9d6e3' -strokewidth 8 -fill none \
    -draw "line 60,300 640,300" -draw "line 60,380 640,380" \
    -strokewidth 5 \
    -draw "line 60,380 118,300" -draw "line 118,300 176,380" -draw "line 176,380 234,300" \
    -draw "line 234,300 292,380" -draw "line 292,380 350,300" -draw "line 350,300 408,380" \
    -draw "line 408,380 466,300" -draw "line 466,300 524,380" -draw "line 524,380 582,300" \
    -draw "line 582,300 640,380" \
    -stroke none -fill '#ffb300' -draw "circle 350,300 350,290" \
    -fill '#ffe082' -draw "circle 350,300 350,295" \
    -font $FONT -fill white -pointsize 64 -gravity north -annotate +0+60 'Ferrolan' \
    -font DejaVu-Sans -pointsize 20 -fill '#dfe6ee' \
    -annotate +0+150 'Saldatura, commesse e sistema qualit'$'\xc3\xa0' \
    -pointsize 16 -fill '#aebfd1' -annotate +0+190 'EN 1090  -  EN ISO 3834  -  EN ISO 9001' \
    -type TrueColor "BMP3:$OUT/copertina_big.bmp"
echo "written: $OUT/toolbar.bmp $OUT/icona.bmp $OUT/copertina_big.bmp"

# Status icons of the job's cover page, 32x32: ok (green, a tick), empty
# (grey ring), problem (red, an exclamation mark). Each keeps its disc's
# colour below the symbol, around (16, 27).
copertina() {  # name, colours and symbol...
    local nome=$1; shift
    convert -size 32x32 "xc:$BG" -strokewidth 1 "$@" -alpha off -type TrueColor "BMP3:$OUT/$nome.bmp"
}
copertina Copertina_ok -fill '#2e8b3a' -stroke '#1b5e20' -draw "circle 16,16 16,2" \
        -fill none -stroke white -strokewidth 3 -draw "polyline 9,15 14,20 23,10"
copertina Copertina_vuoto -fill '#cfd8dc' -stroke '#78909c' -draw "circle 16,16 16,2" \
        -fill "$BG" -stroke '#90a4ae' -draw "circle 16,16 16,10"
copertina Copertina_problema -fill '#c62828' -stroke '#7f0000' -draw "circle 16,16 16,2" \
        -fill white -stroke none -draw "rectangle 14,6 18,18" -draw "rectangle 14,21 18,24"
echo "written: $OUT/Copertina_ok.bmp $OUT/Copertina_vuoto.bmp $OUT/Copertina_problema.bmp"

# JPEG images the PDF documents use: the placeholder for a picture that is
# missing (img/non_disp.jpg, 400x300) and the small program logo of the
# portrait page header (dati/logo_programma.jpg, square, drawn 35x35 points).
convert -size 400x300 xc:'#eceff1' -fill none -stroke '#90a4ae' -strokewidth 6 \
    -draw "rectangle 12,12 387,287" -draw "line 12,12 387,287" -draw "line 12,287 387,12" \
    -stroke none -fill '#eceff1' -draw "rectangle 60,118 340,182" \
    -font DejaVu-Sans-Bold -fill '#37474f' -pointsize 26 -gravity center \
    -annotate +0-10 'Immagine' -font DejaVu-Sans -pointsize 20 -annotate +0+18 'non disponibile' \
    -type TrueColor -quality 90 "install/img/non_disp.jpg"
convert -size 256x256 xc:white -fill '#1f4e8c' -draw "roundrectangle 4,4 251,251 36,36" \
    -fill '#dfe6ee' -draw "rectangle 54,48 202,80" -draw "rectangle 112,80 144,176" \
    -draw "rectangle 54,176 202,208" \
    -fill '#ffb300' -draw "circle 200,58 200,40" \
    -resize 128x128 -type TrueColor -quality 92 "install/dati/logo_programma.jpg"

# The CE mark (img/ce.jpg) of the CE labels and the declaration of
# conformity, on the grid of its regulated construction: each letter is the
# left half of a ring whose outer circle is the mark's height (100 units
# here, drawn at 8 pixels a unit), the two rings' centres 90 units apart, the
# E's middle bar a little shorter than its arcs. 5 units of white around it.
U=8
px() { echo $(( $1 * U )); }
convert -size $(px 150)x$(px 110) xc:white -stroke none \
    -fill black -draw "circle $(px 55),$(px 55) $(px 55),$(px 5)" \
    -fill white -draw "circle $(px 55),$(px 55) $(px 55),$(px 17)" \
    -draw "rectangle $(px 55),0 $(px 106),$(px 110)" \
    -fill black -draw "circle $(px 145),$(px 55) $(px 145),$(px 5)" \
    -fill white -draw "circle $(px 145),$(px 55) $(px 145),$(px 17)" \
    -draw "rectangle $(px 145),0 $(px 150),$(px 110)" \
    -fill black -draw "rectangle $(px 100),$(px 49) $(px 138),$(px 61)" \
    -resize 300x220 -type TrueColor -quality 92 "install/img/ce.jpg"
echo "written: install/img/non_disp.jpg install/dati/logo_programma.jpg install/img/ce.jpg"
