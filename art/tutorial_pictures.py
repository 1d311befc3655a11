"""Draws the pictures of the tutorial and the help: python3 art/tutorial_pictures.py

They share a cast and props, so they are composed here and written to assets/sprites/tutorial.
None holds a word, so each serves every language.
"""

import pathlib
import random
import re

SPRITES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites"
WIDTH, HEIGHT = 640, 480

PAPER, SAND, INK, NIGHT = "#FFF8EC", "#F3E6CF", "#3B3A4A", "#33333D"
CORAL, SUN, GREEN, BLUE, PINK = "#F2685C", "#FFD633", "#5BA84F", "#4FA8D8", "#E87FB0"
SKIN, SKIN_LINE, BLUSH, HAIR = "#FFDCC0", "#D9987A", "#FF9C94", "#5C3B2E"
JUMPER, RIBBING, FUR, STRIPE, CREAM = "#FFCF45", "#F7B52E", "#F9AE5C", "#DE8438", "#FFF6E6"
TAKEN, DRAWN, DEEP_BLUE, WOOD = "#4DBF61", "#8CE86A", "#3E83A8", "#C98D55"
SKY, MINT, PEACH, BUTTER, LILAC = "#CDEAF7", "#D6EFD0", "#FFDFD0", "#FFEFB8", "#E9DFF5"


# Shapes

def tag(name, content="", **attributes):
    text = "".join(f' {key.replace("_", "-")}="{f"{value:.4g}" if type(value) is float else value}"'
                   for key, value in attributes.items())
    return f"<{name}{text}>\n{content}</{name}>\n" if content else f"<{name}{text}/>\n"


def at(x, y, *parts, scale=1, turn=0, mirror=False):
    size = f"{-scale if mirror else scale} {scale}"
    return tag("g", "".join(parts), transform=f"translate({x} {y}) rotate({turn}) scale({size})")


def box(x, y, width, height, radius, fill, **more):
    """Centred on x, y."""
    return tag("rect", x=x - width / 2, y=y - height / 2, width=width, height=height, rx=radius,
               fill=fill, **more)


def oval(x, y, rx, ry, fill, **more):
    return tag("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **more)


def dot(x, y, radius, fill, **more):
    return tag("circle", cx=x, cy=y, r=radius, fill=fill, **more)


def shape(path, fill, **more):
    return tag("path", d=path, fill=fill, **more)


def line(path, color, width, fill="none", **more):
    return shape(path, fill, stroke=color, stroke_width=width, stroke_linecap="round",
                 stroke_linejoin="round", **more)


def both_sides(*parts):
    return "".join(parts) + at(0, 0, *parts, mirror=True)


def digits(x, y, text, size, fill):
    return tag("text", str(text), x=x, y=y, font_size=size, fill=fill, text_anchor="middle",
               font_family="Quicksand", font_weight="bold")


def sprite(name, x, y, size, color=None):
    """One of the game's own sprites, `size` wide; `color` replaces its white."""
    width, height, body = re.search(r'width="(\d+)" height="(\d+)"[^>]*>\n(.*)</svg>',
                                    (SPRITES / f"{name}.svg").read_text(), re.S).groups()
    body = re.sub(r"(?i)#fff\b", color, body) if color else body
    return at(x, y, at(-int(width) / 2, -int(height) / 2, body), scale=round(size / int(width), 3))


# The cast

def eyes(x, y, radius, iris, happy):
    if happy:
        arch = f"M{x - radius} {y + 3}q{radius} {-radius * 1.5} {radius * 2} 0"
        return both_sides(line(arch, INK, 5))
    return "".join(oval(side, y, radius * 0.9, radius * 1.15, iris)
                   + oval(side, y - 1, radius * 0.66, radius * 0.88, INK)
                   + dot(side - radius * 0.3, y - radius * 0.45, radius * 0.34, "#FFF")
                   for side in (-x, x))


def harmonica():
    return (box(0, 0, 104, 32, 9, "#E4EAF2", stroke="#AEB9C9", stroke_width=2)
            + box(0, 0, 114, 15, 5, CORAL)
            + line("".join(f"M{x} -2v4" for x in range(-35, 36, 10)), INK, 4.5))


def child_head(playing):
    mouth = "" if playing else shape("M-15 32q15 4 30 0q-3 20-15 20t-15-20", "#B5534A")
    return (line("M2-76c-4-22 12-34 27-25", HAIR, 9) + oval(0, -16, 80, 68, HAIR)
            + both_sides(dot(73, 14, 14, SKIN), dot(75, 14, 6, BLUSH, opacity=0.5))
            + oval(0, 6, 72, 63, SKIN)
            + shape("M-76 2C-82-50-40-76 0-76S82-50 76 2C62-6 52-18 46-34 40-24 30-18 18-16"
                    "c4-6 6-14 5-22C2-18-36-8-62-14Z", HAIR)
            + line("M-50-48q14-16 34-19M-4-68h8", "#8A5C42", 6)
            + both_sides(oval(47, 28, 14, 10, BLUSH, opacity=0.7))
            + eyes(29, 9, 11, "#9A6242", playing) + mouth)


def child(playing=True):
    """On the stool; the origin is the middle of the head, and the floor is at 262."""
    if playing:
        arms = at(0, 47, harmonica(), turn=-4) + both_sides(
            line("M44 86 70 122 58 66", RIBBING, 28), line("M44 84 69 119 58 66", JUMPER, 22),
            dot(55, 48, 17, SKIN, stroke=SKIN_LINE, stroke_width=1.5))
    else:
        arms = both_sides(line("M40 88 88 84 116 44", JUMPER, 27), dot(123, 30, 16, SKIN))
        arms += at(134, 10, harmonica(), scale=0.8, turn=24)
    return (both_sides(line("M44 186 58 258", WOOD, 12)) + box(0, 180, 136, 18, 9, "#DDA56A")
            + both_sides(line("M23 184v40", SKIN, 23), line("M23 222v18", "#FFF", 24),
                         oval(26, 250, 21, 13, CORAL), line("M9 260h34", "#FFF", 5),
                         box(24, 172, 46, 40, 16, "#4F7FC0"))
            + shape("M-34 62h68q18 6 20 40l2 54h-112l2-54q2-34 20-40", JUMPER)
            + box(0, 157, 114, 13, 6, RIBBING) + dot(0, 104, 4.5, CORAL) + dot(0, 124, 4.5, CORAL)
            + both_sides(oval(17, 74, 19, 14, "#FFF")) + child_head(playing) + arms)


def cat_head(happy=False):
    return (both_sides(line("M20-40 54-66 58-14Z", FUR, 12, FUR),
                       line("M35-39 49-51 51-28Z", "#FFAEB0", 6, "#FFAEB0"))
            + oval(0, 0, 68, 54, FUR) + line("M0-50v20M-15-48l2 13M15-48l-2 13", STRIPE, 6)
            + both_sides(line("M64-4h-9M65 8h-8", STRIPE, 5),
                         oval(42, 20, 11, 8, BLUSH, opacity=0.75))
            + oval(0, 25, 28, 21, CREAM) + eyes(27, -1, 11, "#7FB85A", happy)
            + (shape("M-8 28q8-2 16 0q-1 13-8 13t-8-13", "#EE7484") if happy else "")
            + line("M-4 14h8l-4 5Z", "#EE7484", 4, "#EE7484")
            + both_sides(line("M0 21q2 12 14 5", "#6B4444", 3),
                         line("M52 22l28-2M52 30l25 7", "#FFF", 2.5)))


def paw(x, y):
    return (oval(x, y, 17, 13, CREAM, stroke=FUR, stroke_width=3)
            + line(f"M{x - 5} {y + 4}v7M{x + 5} {y + 4}v7", FUR, 2.5))


def cat(happy=False, waving=False):
    """On its cushion; the origin is the middle of the head, and the floor is at 156."""
    wave = line("M-30 72-76 44", FUR, 25) + dot(-82, 39, 15, CREAM) + dot(-82, 40, 6, "#FFAEB0")
    tail = "M40 122C96 128 104 92 92 66"
    return (oval(0, 139, 80, 20, "#4F9CCB") + oval(0, 132, 78, 18, "#7CC0E4")
            + line(tail, FUR, 20)
            + shape(tail, "none", stroke=STRIPE, stroke_width=20, stroke_dasharray="0 22 7 0")
            + shape("M-32 36C-58 70-62 134-36 134h72C62 134 58 70 32 36Z", FUR)
            + oval(0, 88, 24, 38, CREAM) + both_sides(line("M48 88h-10M51 104h-11", STRIPE, 5))
            + paw(20, 127) + (wave if waving else paw(-20, 127))
            + line("M-30 48q30 18 60 0", CORAL, 9) + dot(0, 64, 9, SUN) + cat_head(happy))


def peeking_cat(happy=False):
    """Its paws rest on an edge at 52."""
    return cat_head(happy) + paw(-48, 52) + paw(48, 52)


def hand():
    """Points up, with the fingertip at the origin."""
    return (line("M-13 13a13 13 0 0 1 26 0V52a11 11 0 0 1 22 4a10.5 10.5 0 0 1 21 5"
                 "a9.5 9.5 0 0 1 19 6V90c0 18-8 28-12 38H2C-6 116-22 104-37 82"
                 "c-8-12 6-23 16-13l8 9Z", "#B9785C", 3.5, SKIN)
            + line("M13 52v16M35 56v14M56 61v12", SKIN_LINE, 3) + box(0, 13, 13, 14, 6, "#FFEFE4")
            + box(32, 135, 76, 24, 9, JUMPER, stroke="#D99A1E", stroke_width=3.5))


def press(x, y, turn=-20, scale=0.8, mirror=False):
    return (dot(x, y, 25, "#FFF", opacity=0.45)
            + dot(x, y, 25, "none", stroke=SUN, stroke_width=5)
            + at(x, y - 4, hand(), scale=scale, turn=turn, mirror=mirror))


# Props

def quaver(x, y, color, scale=1, turn=0):
    return at(x, y, oval(0, 0, 13, 10, color), line("M10-2v-40q4 12 17 16", color, 6),
              scale=scale, turn=turn)


def quavers(x, y, color, scale=1, turn=0):
    return at(x, y, oval(0, 0, 12, 9, color), oval(36, -6, 12, 9, color),
              line("M9-2v-38l36-7v39M9-34l36-7", color, 6), scale=scale, turn=turn)


def sparkle(x, y, size, color=SUN):
    return at(x, y, shape("M0-10Q2-2 10 0 2 2 0 10-2 2-10 0-2-2 0-10", color), scale=size / 10)


def bubble(x, y, radius, color):
    return (dot(x, y, radius, color, opacity=0.5)
            + dot(x - radius * 0.35, y - radius * 0.35, radius * 0.22, "#FFF", opacity=0.8))


def cloud(x, y, scale=1):
    return at(x, y, box(0, 10, 130, 36, 18, "#FFF"), dot(-18, -6, 28, "#FFF"),
              dot(20, -2, 21, "#FFF"), scale=scale)


def bunting():
    flags = "".join(at(x, round(62 - 48 * ((x - 320) / 320) ** 2), turn=round((320 - x) / 19),
                       *[line("M-18 2h36L0 38Z", color, 4, color)])
                    for x, color in zip(range(40, 640, 62), [CORAL, SUN, BLUE, PINK, GREEN] * 2))
    return line("M0 14Q320 110 640 14", "#FFF", 4) + flags


def confetti(count, bottom):
    dice = random.Random(4)
    return "".join(at(round(30 + 580 * i / (count - 1)), dice.randint(24, bottom),
                      box(0, 0, 20 if i % 3 else 9, 9, 4.5, [CORAL, SUN, BLUE, PINK, GREEN][i % 5]),
                      turn=dice.randint(0, 180)) for i in range(count))


def floor():
    return (box(320, 440, 640, 120, 0, "#EBC08C") + line("M0 380h640", "#DDA56A", 6)
            + oval(320, 428, 270, 40, "#7CC0E4") + oval(320, 427, 228, 29, PAPER))


def meadow():
    flowers = "".join(dot(x, y, 8, color) + dot(x, y, 3, SUN) for x, y, color in
                      [(46, 440, "#FFF"), (96, 458, PINK), (548, 452, "#FFF"), (600, 428, PINK)])
    return oval(120, 470, 340, 130, "#B5DE9A") + oval(480, 500, 480, 130, "#93CF7C") + flowers


def glow(color):
    return dot(320, 240, 290, color, opacity=0.3) + dot(320, 240, 205, color, opacity=0.45)


def card(x, y, width, height, radius=28):
    return (box(x, y + 7, width, height, radius, INK, opacity=0.14)
            + box(x, y, width, height, radius, PAPER, stroke="#E6D3B3", stroke_width=2))


def button(icon, x, y, size, color=INK, face=PAPER):
    return (dot(x, y + 6, size / 2, INK, opacity=0.14) + dot(x, y, size / 2, face)
            + sprite(icon, x, y, size * 0.56, color))


def arrow(x, y, length, turn, color):
    """From x, y; unturned, it points down."""
    return at(x, y, line(f"M0 0v{length}m-13-13 13 13 13-13", color, 7), turn=turn)


def chapter_bar(y, taken, chapters=3, current=None):
    parts, pitch = card(320, y, 560, 112, 32), 536 / chapters
    for i in range(chapters):
        x = 52 + pitch * (i + 0.5)
        frame = {"stroke": SUN, "stroke_width": 7} if i == current else {}
        parts += box(x, y, pitch - 10, 80, 17, TAKEN if i < taken else NIGHT, **frame)
        tune = [14, 14, 4, 14, -8, -2, 14, 4, -16, -8, -22, -12, 0, -8][:14 if chapters == 1 else 5]
        step = (pitch - 34) / len(tune)
        dashes = "".join(f"M{x - pitch / 2 + 23 + step * n:.0f} {y + rise}h{step - 12:.0f}"
                         for n, rise in enumerate(tune))
        parts += line(dashes, "#FFF", 6) if i < taken else digits(x, y + 14, i + 1, 40, "#8A8594")
    return parts


def row(y, mark, length, fill=SAND, ink=INK):
    """Of the song list: `mark` is its number or an icon, and a stroke stands for its name."""
    start = sprite(mark, 150, y, 36, ink) if mark.isalpha() else digits(150, y + 10, mark, 28, ink)
    return (box(320, y, 420, 70, 22, fill) + start
            + line(f"M198 {y}h{length}", ink, 13, opacity=0.45))


def lanes(first_x, holes):
    """The chart over the holes of those pitches, with its line at 268."""
    middle, width = first_x + 56 * (len(holes) - 1), 112 * len(holes)
    parts = box(middle, 372, width + 28, 128, 28, "#EEF2F7", stroke="#BCC7D6", stroke_width=3)
    for i, pitch in enumerate(holes):
        x = first_x + 112 * i
        parts = box(x, 150, 106, 360, 0, "#41597A", opacity=0.62 + 0.1 * (i % 2)) + parts
        parts += sprite(f"holes/{pitch}", x, 372, 100)
    return parts + line(f"M{middle - width / 2 + 6} 268h{width - 12}", "#FFF", 6)


def note(x, bottom, length, draw=False):
    y = bottom - length / 2
    if not draw:
        return box(x, y, 64, length, 20, "#FFF", stroke=INK, stroke_width=4)
    return "".join(box(x, y, 54, length - 10, 15, "none", stroke=color, stroke_width=width)
                   for color, width in [(INK, 17), (DRAWN, 10)])


def hit(x):
    return (dot(x, 268, 54, "#FFF", opacity=0.25) + dot(x, 268, 40, "#FFF", opacity=0.4)
            + sparkle(x - 54, 232, 13) + sparkle(x + 55, 222, 10) + sparkle(x + 50, 296, 8, "#FFF"))


def breath_button(x, y, size, state):
    """Without its word."""
    drawing = re.sub(r" *<text.*\n", "", sprite(f"breath-{state}-en", x, y, size))
    return dot(x, y + 6, size / 2, INK, opacity=0.14) + drawing


def code_square(x, y, size):
    """Looks like a song card's code, and holds nothing."""
    dice = random.Random(7)
    cells = "".join(f"M{i} {j}h1v1h-1z" for i in range(17) for j in range(17)
                    if dice.random() < 0.5 and not (min(i, j) < 6 and not 6 <= max(i, j) < 11))
    corners = "".join(box(i, j, 4, 4, 0.6, "none", stroke=INK, stroke_width=1)
                      + box(i, j, 1.6, 1.6, 0.3, INK)
                      for i, j in [(2.5, 2.5), (14.5, 2.5), (2.5, 14.5)])
    return at(x - size / 2, y - size / 2, shape(cells, INK), corners, scale=round(size / 17, 3))


def piano():
    keys = "".join(box(x, 2, 9, 20, 2, INK) for x in (-70, -50, -10, 10, 30, 70))
    return (box(0, 10, 210, 210, 14, "#D9594E") + box(0, -92, 226, 20, 9, CORAL)
            + box(0, 76, 170, 56, 10, "#C44D44") + box(0, 12, 226, 58, 10, CORAL)
            + box(0, 10, 200, 36, 4, "#FFF")
            + line("".join(f"M{x} -6v32" for x in range(-80, 81, 20)), "#D9DCE6", 2) + keys
            + box(0, -48, 84, 54, 5, PAPER) + quavers(-10, -34, INK, 0.55))


# The pictures: a background colour, and what is on it

def pictures():
    yield "welcome", BUTTER, [
        glow("#FFF"), bunting(), floor(), at(250, 196, child(), scale=0.92),
        at(450, 296, cat(), scale=0.88), bubble(372, 170, 22, BLUE),
        bubble(420, 128, 13, PINK), bubble(110, 232, 17, GREEN), quavers(470, 180, CORAL, 1, 8),
        quaver(566, 232, BLUE, 0.9, 12), quaver(84, 176, PINK, 1, -12), sparkle(66, 300, 14)]
    yield "lanes", SKY, [
        lanes(152, ["E4", "G4", "C5", "E5"]), hit(264), note(264, 280, 112), note(376, 140, 68),
        note(488, 48, 90), arrow(376, 166, 62, 0, SUN), arrow(488, 74, 62, 0, SUN), press(290, 396)]
    yield "blow", SKY, [
        cloud(90, 62, 0.8), at(140, 220, child(), scale=1.25),
        line("M250 250h38a15 15 0 1 0-14-20M246 274h62M250 298h30a13 13 0 1 1-12 18", BLUE, 8),
        lanes(414, ["G4", "C5"]), hit(414), note(414, 280, 130), note(526, 110, 68),
        press(440, 396)]
    yield "draw", MINT, [
        lanes(414, ["B4", "D5"]), hit(414), note(414, 280, 130, True), note(526, 110, 72, True),
        breath_button(170, 130, 190, "draw"), press(146, 182, 40, 0.72, True),
        box(170, 398, 250, 72, 16, "#AEB9C9"),
        box(170, 390, 250, 66, 16, "#FFF"), line("M128 384v14h84v-14", INK, 6),
        line("M158 322l26-56", GREEN, 8), press(440, 396)]
    yield "ready", SKY, [
        dot(566, 70, 62, SUN, opacity=0.35), dot(566, 70, 42, SUN), cloud(96, 80), meadow(),
        *(dot(x, y, radius, color) + digits(x, y + radius * 0.42, count, radius * 1.2, "#FFF")
          for count, x, y, radius, color in
          [(3, 84, 280, 42, GREEN), (2, 160, 186, 48, BLUE), (1, 274, 114, 56, PINK)]),
        at(430, 250, line("M-82 40-104-40", WOOD, 6), line("M-104-40-160-6-94-2Z", CORAL, 6, CORAL),
           cat(True, waving=True), scale=1.25), sparkle(400, 84, 16, "#FFF")]
    yield "recorded", MINT, [
        glow("#FFF"), confetti(19, 150), at(236, 190, child(playing=False)),
        meadow(), chapter_bar(376, 1, 1),
        at(480, 272, peeking_cat(True), scale=0.92), sparkle(572, 180, 16), sparkle(60, 270, 13)]
    # The rows as the library shows them: the song just played is the chosen one, the next is open
    # now, and the one after it is still greyed, its name followed by the locked mark.
    yield "unlocked", PEACH, [
        glow("#FFF"), confetti(17, 110), card(320, 320, 460, 270, 40), row(238, "01", 170, SUN),
        row(320, "02", 210), row(402, "03", 130, ink="#A9A3AD"),
        line("M352 402h56", "#A9A3AD", 13, opacity=0.45), at(320, 128, peeking_cat(True), scale=1.1),
        sparkle(556, 306, 24), sparkle(584, 346, 12), sparkle(56, 326, 18)]
    yield "help", LILAC, [
        glow("#FFF"), floor(), at(214, 246, cat(waving=True), scale=1.22, mirror=True),
        dot(468, 160, 108, SUN, opacity=0.4), button("help", 468, 160, 170), sparkle(342, 66, 16),
        sparkle(586, 276, 18), quaver(76, 130, PINK, 1, -12), bubble(136, 62, 16, BLUE)]
    yield "record", PEACH, [
        glow("#FFF"), chapter_bar(384, 1, current=1), dot(320, 150, 108, CORAL, opacity=0.2),
        button("record", 320, 150, 170, CORAL), arrow(320, 266, 42, 0, CORAL),
        press(352, 170, -48), at(116, 280, peeking_cat(), scale=0.9), quavers(520, 110, BLUE, 1, 8),
        quaver(120, 120, PINK, 1, -12)]
    yield "listen", BUTTER, [
        glow("#FFF"), floor(), at(476, 290, piano()), at(240, 186, child(), scale=0.95),
        at(490, 146, peeking_cat(True), scale=0.78), button("play", 88, 384, 116),
        quavers(64, 150, BLUE, 1, -10), quaver(366, 100, CORAL, 1, 10), bubble(140, 64, 18, PINK),
        quaver(590, 90, GREEN, 0.8, 12)]
    yield "retake", SKY, [
        glow("#FFF"), chapter_bar(280, 3, current=1), box(290, 280, 9, 112, 4, CORAL),
        arrow(226, 384, 70, 90, DEEP_BLUE), arrow(412, 384, 70, -90, DEEP_BLUE),
        press(290, 306, -10, 0.95), button("retry", 250, 116, 124, CORAL),
        at(470, 174, peeking_cat(), scale=0.95), sparkle(120, 100, 18)]
    yield "new-song", MINT, [
        glow("#FFF"), card(320, 290, 460, 190, 40), row(248, "05", 190),
        row(332, "plus", 150, "#D8EBC6", "#3F8636"), press(440, 340),
        at(210, 142, peeking_cat()), quavers(356, 140, CORAL, 1.2, 6),
        quaver(470, 110, BLUE, 1.1, 12), quaver(552, 160, PINK, 0.9, 16), sparkle(420, 56, 14)]
    yield "share", PEACH, [
        glow("#FFF"),
        at(400, 236, card(0, 0, 280, 370), box(0, 62, 208, 208, 18, "#FFF"),
           code_square(0, 62, 176), dot(0, -114, 58, SKY), at(0, -106, cat_head(True), scale=0.62),
           turn=7),
        button("share", 140, 250, 140, "#FFF", CORAL), quaver(110, 120, BLUE, 1, -12),
        sparkle(200, 84, 16), sparkle(590, 400, 18), bubble(120, 396, 20, PINK)]
    yield "import", LILAC, [
        glow("#FFF"),
        at(230, 170, box(0, 0, 210, 240, 22, WOOD), box(0, 6, 176, 196, 12, "#FFF"),
           box(0, -112, 96, 36, 12, "#AEB9C9"), digits(-24, -34, "KZ1:", 42, CORAL),
           line("M-62 0h124M-62 30h124M-62 60h76", INK, 11, opacity=0.35), turn=-7),
        line("M370 130q96 0 100 150m-16-16 16 18 16-18", DEEP_BLUE, 8), quavers(506, 110, PINK, 1, 8),
        card(320, 376, 460, 110, 40), row(376, "import", 130, "#D8EBC6", "#3F8636"),
        press(440, 384)]


def write(name, width, height, *parts):
    (SPRITES / "tutorial").mkdir(exist_ok=True)
    drawing = tag("svg", "".join(parts), xmlns="http://www.w3.org/2000/svg", width=width,
                  height=height)
    (SPRITES / "tutorial" / f"{name}.svg").write_text(drawing)


def main():
    frame = box(WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT, 36, "#FFF")
    for name, color, parts in pictures():
        write(name, WIDTH, HEIGHT, tag("clipPath", frame, id="frame"),
              tag("g", frame.replace("#FFF", color) + "".join(parts), clip_path="url(#frame)"))
    write("guide", 168, 168, dot(84, 84, 84, BUTTER), at(84, 92, cat_head(), scale=0.92))
    write("hand", 160, 152, at(80, 3, hand()))
    write("hand-left", 84, 75, at(2, 34, hand(), scale=0.52, turn=-90, mirror=True))


if __name__ == "__main__":
    main()
