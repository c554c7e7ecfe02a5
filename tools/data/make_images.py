#!/usr/bin/python3
"""Draws the wizard's pictures into data/Imagens: the image buttons of every
language, the screens' background and side pictures, and the report's logo.

    /usr/bin/python3 tools/data/make_images.py [output-folder]
    /usr/bin/python3 tools/data/make_images.py --icons packaging/icons

The second form draws the programs' desktop icon, the logo's mark, as a
scalable SVG and as PNGs of the usual sizes (hicolor/<n>x<n>/apps/).

Every button is one row of BUTTONS (captions per language); a new language is
one more entry in LANGUAGES plus its caption in each row. The file names match
the BOTOES texts of data/texts/buttons.xml: bt_<name>_<lang>.png, with
bt_<name>_<lang>@2x.png beside each for displays of twice the density.
Needs python3-pil and the DejaVu fonts (fonts-dejavu).
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

LANGUAGES = ["por", "eng", "esp"]

# name        style      icon      captions
BUTTONS = [
    ("voltar",    "plain",   "back",    dict(por="Voltar", eng="Back", esp="Volver")),
    ("ajuda",     "plain",   "help",    dict(por="Ajuda", eng="Help", esp="Ayuda")),
    ("avancar",   "primary", "forward", dict(por="Avançar", eng="Next", esp="Siguiente")),
    ("acessar",   "primary", "forward", dict(por="Acessar", eng="Begin", esp="Acceder")),
    ("calcular",  "primary", None,      dict(por="Calcular", eng="Calculate", esp="Calcular")),
    ("imprimir",  "plain",   None,      dict(por="Imprimir", eng="Print", esp="Imprimir")),
    ("estimar",   "plain",   None,      dict(por="Estimar", eng="Estimate", esp="Estimar")),
    ("red",       "plain",   None,      dict(por="Novo ajuste", eng="New setting", esp="Nuevo ajuste")),
    ("graficos",  "plain",   None,      dict(por="Gráficos", eng="Charts", esp="Gráficos")),
    ("para",      "plain",   None,      dict(por="Parâmetros", eng="Parameters", esp="Parámetros")),
    ("cancelar",  "plain",   None,      dict(por="Cancelar", eng="Cancel", esp="Cancelar")),
    ("acel",      "plain",   None,      dict(por="Aceleração", eng="Acceleration", esp="Aceleración")),
    ("atualizar", "primary", None,      dict(por="Atualizar", eng="Update", esp="Actualizar")),
    ("pdf",       "plain",   None,      dict(por="Salvar PDF", eng="Save as PDF", esp="Guardar PDF")),
    ("inicio",    "plain",   None,      dict(por="Recomeçar", eng="Start again", esp="Reiniciar")),
]

# The desktop name of the wizard: its icon, desktop entry and metainfo.
APP_ID = "example.pelgo.wizard"

# One palette for every picture; the wizard's style sheet uses the same colours.
ACCENT = (31, 95, 139)
ACCENT_LIGHT = (226, 236, 244)
INK = (36, 52, 71)
BORDER = (184, 199, 211)
WHITE = (255, 255, 255)
PAGE = (243, 245, 248)

BUTTON_SIZE = (110, 29)  # 1650 x 435 twips at 15 twips per pixel
SCREEN_SIZE = (774, 537)  # 11610 x 8055 twips
SCALE = 4  # shapes are drawn larger and reduced, for smooth edges
# Each button and the list arrow are also drawn at twice the size, named
# "<name>@2x.png", which the wizard uses on displays of high density.
HIGH_DENSITY = [(1, ""), (2, "@2x")]

FONT_DIR = "/usr/share/fonts/truetype/dejavu"


def font(size, bold=True):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size)


def smooth_shape(size, draw_fn):
    """Draws a shape at SCALE times the size and reduces it (transparent background)."""
    big = Image.new("RGBA", (size[0] * SCALE, size[1] * SCALE), (0, 0, 0, 0))
    draw_fn(ImageDraw.Draw(big), SCALE)
    return big.resize(size, Image.LANCZOS)


def draw_icon(draw, icon, x, cy, colour, s):
    if icon == "back":
        draw.line([(x + 4 * s, cy - 4 * s), (x, cy), (x + 4 * s, cy + 4 * s)], fill=colour, width=int(1.8 * s), joint="curve")
    elif icon == "forward":
        draw.line([(x, cy - 4 * s), (x + 4 * s, cy), (x, cy + 4 * s)], fill=colour, width=int(1.8 * s), joint="curve")
    elif icon == "help":
        r = 6 * s
        draw.ellipse([x, cy - r, x + 2 * r, cy + r], outline=colour, width=int(1.4 * s))


def make_button(style, icon, caption, ratio=1):
    """One button picture; ratio 2 draws it for displays of twice the density."""
    w, h = BUTTON_SIZE
    fill, text_colour, outline = (ACCENT, WHITE, ACCENT) if style == "primary" else (WHITE, INK, BORDER)
    label_font = font(11 * ratio)
    text_w = label_font.getlength(caption) / ratio
    icon_w = {"back": 8, "forward": 8, "help": 12}.get(icon, 0)
    gap = 6 if icon else 0
    total = text_w + gap + icon_w
    left = (w - total) / 2
    # back and help icons stand before the caption, forward after it
    icon_x = left if icon in ("back", "help") else left + text_w + gap
    text_x = left + icon_w + gap if icon in ("back", "help") else left
    cy = h / 2
    r = ratio

    def shape(draw, s):
        s *= r
        draw.rounded_rectangle([0, 0, w * s - 1, h * s - 1], radius=6 * s, fill=fill, outline=outline, width=s)
        if icon:
            draw_icon(draw, icon, icon_x * s, cy * s, text_colour, s)

    picture = smooth_shape((w * r, h * r), shape)
    draw = ImageDraw.Draw(picture)
    if icon == "help":
        draw.text(((icon_x + 6) * r, (cy + 0.5) * r), "?", font=font(9 * r), fill=text_colour, anchor="mm")
    draw.text((round(text_x * r), (cy + 0.5) * r), caption, font=label_font, fill=text_colour, anchor="lm")
    return picture


def make_background():
    """The screens' page: a quiet light grey with a faint grid at the bottom right."""
    w, h = SCREEN_SIZE
    picture = Image.new("RGB", (w, h), PAGE)
    draw = ImageDraw.Draw(picture)
    for i in range(h):
        shade = int(248 - 6 * i / h)
        draw.line([(0, i), (w, i)], fill=(shade - 3, shade - 1, shade + 1))
    return picture


def make_side():
    """The side strip: the accent colour, darkening slowly downwards."""
    w, h = 36, SCREEN_SIZE[1]
    picture = Image.new("RGB", (w, h), ACCENT)
    draw = ImageDraw.Draw(picture)
    for i in range(h):
        t = i / h
        draw.line([(0, i), (w, i)], fill=tuple(int(c * (1 - 0.25 * t)) for c in ACCENT))
    draw.line([(w - 1, 0), (w - 1, h)], fill=(44, 110, 156))
    return picture


def make_arrow(ratio=1):
    """The drop-down arrow of the lists."""
    def shape(draw, s):
        s *= ratio
        draw.line([(1 * s, 1 * s), (5 * s, 5 * s), (9 * s, 1 * s)], fill=INK, width=int(1.6 * s), joint="curve")

    return smooth_shape((10 * ratio, 6 * ratio), shape)


# The logo's mark in its own units: a rounded square and a rising and falling
# line. The logo draws it at (2, 6); the desktop icon is the mark alone.
MARK_SIZE = 36
MARK_RADIUS = 8
MARK_LINE = [(8, 28), (18, 8), (28, 28)]
MARK_LINE_WIDTH = 4


def draw_mark(draw, s, x=0, y=0):
    draw.rounded_rectangle([x * s, y * s, (x + MARK_SIZE) * s, (y + MARK_SIZE) * s], radius=MARK_RADIUS * s,
                           fill=ACCENT)
    draw.line([((x + px) * s, (y + py) * s) for px, py in MARK_LINE], fill=WHITE, width=MARK_LINE_WIDTH * s,
              joint="curve")


def make_logo():
    """The report's logo: a small mark and the word KORVEL."""
    w, h = 180, 48

    picture = Image.new("RGB", (w, h), WHITE)
    mark = smooth_shape((w, h), lambda draw, s: draw_mark(draw, s, 2, 6))
    picture.paste(mark, (0, 0), mark)
    ImageDraw.Draw(picture).text((48, h / 2), "KORVEL", font=font(24), fill=INK, anchor="lm")
    return picture


def save_with_palette(picture, path):
    """A picture of few colours, stored with its palette: the same pixels, and
    a quarter of the decoding at each start (one byte a pixel, no filters to
    undo on three channels)."""
    indexed = picture.convert("P", palette=Image.ADAPTIVE, colors=256)
    if list(indexed.convert("RGB").getdata()) != list(picture.getdata()):
        raise SystemExit(f"make_images: {path} has more colours than a palette holds")
    indexed.save(path, optimize=True)


# The desktop icon: the mark with a margin of ICON_MARGIN units on each side.
ICON_MARGIN = 2
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def make_app_icon(pixels):
    units = MARK_SIZE + 2 * ICON_MARGIN
    big = Image.new("RGBA", (units * SCALE * 8, units * SCALE * 8), (0, 0, 0, 0))
    draw_mark(ImageDraw.Draw(big), SCALE * 8, ICON_MARGIN, ICON_MARGIN)
    return big.resize((pixels, pixels), Image.LANCZOS)


def app_icon_svg():
    units = MARK_SIZE + 2 * ICON_MARGIN
    hex_colour = "#%02x%02x%02x"
    points = " ".join(f"{ICON_MARGIN + x},{ICON_MARGIN + y}" for x, y in MARK_LINE)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{units * 4}" height="{units * 4}" '
            f'viewBox="0 0 {units} {units}">\n'
            f'  <rect x="{ICON_MARGIN}" y="{ICON_MARGIN}" width="{MARK_SIZE}" height="{MARK_SIZE}" '
            f'rx="{MARK_RADIUS}" fill="{hex_colour % ACCENT}"/>\n'
            f'  <polyline points="{points}" fill="none" stroke="{hex_colour % WHITE}" '
            f'stroke-width="{MARK_LINE_WIDTH}" stroke-linecap="butt" stroke-linejoin="round"/>\n'
            '</svg>\n')


def write_app_icons(out, name):
    scalable = os.path.join(out, "scalable", "apps")
    os.makedirs(scalable, exist_ok=True)
    with open(os.path.join(scalable, name + ".svg"), "w", encoding="utf-8") as svg:
        svg.write(app_icon_svg())
    for pixels in ICON_SIZES:
        folder = os.path.join(out, f"{pixels}x{pixels}", "apps")
        os.makedirs(folder, exist_ok=True)
        make_app_icon(pixels).save(os.path.join(folder, name + ".png"), optimize=True)
    print(f"make_images: desktop icons written to {out}")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    if len(sys.argv) == 3 and sys.argv[1] == "--icons":
        write_app_icons(sys.argv[2], APP_ID)
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "Imagens")
    os.makedirs(out, exist_ok=True)
    for name, style, icon, captions in BUTTONS:
        for lang in LANGUAGES:
            for ratio, suffix in HIGH_DENSITY:
                make_button(style, icon, captions[lang], ratio).save(
                    os.path.join(out, f"bt_{name}_{lang}{suffix}.png"), optimize=True)
    save_with_palette(make_background(), os.path.join(out, "fundo_tela.png"))
    for ratio, suffix in HIGH_DENSITY:
        make_arrow(ratio).save(os.path.join(out, f"seta_baixo{suffix}.png"), optimize=True)
    save_with_palette(make_side(), os.path.join(out, "lateral.png"))
    make_logo().convert("P", palette=Image.ADAPTIVE).save(os.path.join(out, "korvel.gif"))
    Image.new("P", (1, 1), 0).save(os.path.join(out, "spacer.gif"), transparency=0)
    print(f"make_images: pictures written to {out}")


if __name__ == "__main__":
    main()
