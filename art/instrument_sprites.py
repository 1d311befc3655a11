"""Writes the pictures of the holes and the breath button: python3 art/instrument_sprites.py

Blow is solid and draw is hollow. assets/shaders/BreathStyleSwap.glsl turns one into the other, and
says where the lettering may go and which colours it may have.
"""

from pathlib import Path

SPRITES = Path(__file__).resolve().parent.parent / "assets" / "sprites"
PAPER = (0xFF, 0xF8, 0xEC)
GREEN, BLUE, PINK = (0x5B, 0xA8, 0x4F), (0x4F, 0xA8, 0xD8), (0xE8, 0x7F, 0xB0)
INK_SHADE = 0.78

# Colour, blow notes, draw notes.
OCTAVES = [
    (GREEN, "G3 C4 E4 G4", "D4 F4 A4 B4"),
    (BLUE, "C5 E5 G5 C6", "D5 F5 A5 B5"),
    (PINK, "E6 G6 C7 E7", "D6 F6 A6 B6"),
]
CAPTIONS = {"en": ("Blow", "Draw"), "zh": ("吹", "吸")}


def css(color, shade=1):
    return "#" + "".join(f"{round(channel * shade):02X}" for channel in color)


def face_and_ink(color, hollow):
    return (css(PAPER), css(color, INK_SHADE)) if hollow else (css(color), css(PAPER))


def text(words, x, y, size, ink):
    return (f'<text x="{x}" y="{y}" font-size="{size}" fill="{ink}" text-anchor="middle" '
            f'font-family="Quicksand, Noto Sans CJK SC" font-weight="bold">{words}</text>')


def write(name, width, height, *shapes):
    path = SPRITES / f"{name}.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
    path.write_text("\n  ".join([head, *shapes]) + "\n</svg>\n", encoding="utf-8")


def hole(note, color, hollow):
    face, ink = face_and_ink(color, hollow)
    write(f"holes/{note}", 112, 108,
          f'<rect x="1" y="3" width="110" height="104" rx="24" fill="{css(color, 0.84)}"/>',
          f'<rect x="1" y="1" width="110" height="102" rx="24" fill="{css(color)}"/>',
          f'<rect x="8" y="8" width="96" height="88" rx="17" fill="{face}"/>',
          text("CDEFGAB".index(note[0]) + 1, 56, 56, 48, ink),
          text(note[0], 56, 85, 26, ink))


def breath_button(language, caption, draw):
    face, ink = face_and_ink(BLUE, draw)
    # Breath streams toward the holes, or back from them.
    mirror = ' transform="matrix(-1 0 0 1 208 0)"' if draw else ""
    write(f"breath-{'draw' if draw else 'blow'}-{language}", 208, 208,
          f'<circle cx="104" cy="104" r="103" fill="{css(PAPER)}"/>',
          f'<circle cx="104" cy="104" r="96" fill="{css(BLUE)}"/>',
          f'<circle cx="104" cy="104" r="88" fill="{face}"/>',
          f'<path d="M66 72h48a13 13 0 1 0-12-18M58 90h78a15 15 0 1 1-14 20M70 108h30" '
          f'fill="none" stroke="{ink}" stroke-width="8" stroke-linecap="round"{mirror}/>',
          text(caption, 104, 163, 36, ink))


for color, blown, drawn in OCTAVES:
    for note in blown.split():
        hole(note, color, hollow=False)
    for note in drawn.split():
        hole(note, color, hollow=True)
for language, (blow, draw) in CAPTIONS.items():
    breath_button(language, blow, draw=False)
    breath_button(language, draw, draw=True)
