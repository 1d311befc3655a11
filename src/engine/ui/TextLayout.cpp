/*
 * Shapes text with Pango and rasterises it with Cairo. The constructor does all the fitting: it
 * shapes at full size, shrinks while the text spills, then either cuts it short with an ellipsis
 * or evens out lines that leave a widow. Each attempt goes through Shape, which rebuilds _lines
 * and _size from the one Pango layout, so the measuring, caret and drawing methods describe the
 * last attempt. Pango counts in integers with y downward, this class in canvas units with y
 * upward; Shape and Draw turn one into the other.
 */
#include "engine/ui/TextLayout.h"

#include <pango/pangocairo.h>

#include <glm/common.hpp>

#include "engine/base/Utf8.h"

namespace Velmora {

namespace {

// In order of preference: a character that one family lacks is taken from a later one.
constexpr const char* FontFamilies = "Quicksand,Noto Sans CJK SC,DejaVu Sans";
// In ems. Lines are spaced by these rather than by each font's own metrics, so that a label stays
// where it is whichever scripts it mixes.
constexpr float LineHeight = 1.25f;
constexpr float CapitalHeight = 0.71f;

constexpr float ShrinkStep = 0.94f;
constexpr float MaxRasterSide = 4000;
// Times PANGO_SCALE, which is 1024, this is 102,400,000 and still fits an int.
constexpr float MaxUnits = 100'000;

template <auto Free>
struct Freeing {
    void operator()(auto* pointer) const { Free(pointer); }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, Freeing<Free>>;

/// Unhinted, so that one layout serves every scale.
PangoContext* Context() {
    // Made on first use and shared by every layout. Cairo's options are copied into the context,
    // so the local ones may be freed at the end of the lambda.
    static const Owned<PangoContext, g_object_unref> context([] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(
            cairo_font_options_create());
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options.get());
        // Rounded advances would be right at one scale only; fractions let Draw enlarge the same
        // positions.
        pango_context_set_round_glyph_positions(made, false);
        // Chinese and Japanese share code points for Han characters that they draw differently;
        // the language settles which shapes are preferred.
        pango_context_set_language(made, pango_language_from_string("zh-cn"));
        return made;
    }());
    return context.get();
}

int ToPango(float units) {
    // Negative input becomes 0, which ByteAt relies on for a point left of the line.
    return RoundToInt(Clamp(units, 0.0f, MaxUnits) * PANGO_SCALE);
}

float FromPango(int value) {
    return float(value) / PANGO_SCALE;
}

PangoWeight ToPango(FontWeight weight) {
    // Indexed by FontWeight, so the order must be that of the enum, and a new weight needs an
    // entry here.
    constexpr PangoWeight Weights[] = {PANGO_WEIGHT_LIGHT, PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_MEDIUM,
                                       PANGO_WEIGHT_BOLD};
    return Weights[int(weight)];
}

/// Valid UTF-8, in which every control character but the line break has become a space.
std::string Printable(std::string_view text) {
    std::string printable;
    while (!text.empty()) {
        const char32_t character = Utf8::PopFront(text);
        Utf8::Append(printable, character != '\n' && Utf8::IsControl(character) ? ' ' : character);
    }
    return printable;
}

/// What may not begin a line, and what may not end one.
bool Trails(char32_t c) {
    switch (g_unichar_break_type(c)) {
        case G_UNICODE_BREAK_CLOSE_PUNCTUATION:
        case G_UNICODE_BREAK_CLOSE_PARANTHESIS:
        case G_UNICODE_BREAK_QUOTATION:
        case G_UNICODE_BREAK_EXCLAMATION:
        case G_UNICODE_BREAK_INFIX_SEPARATOR:
        case G_UNICODE_BREAK_NON_STARTER: return true;
        default: return false;
    }
}
bool Leads(char32_t c) {
    // Quotation marks count here and in Trails alike, since a straight quote may open or close.
    const GUnicodeBreakType type = g_unichar_break_type(c);
    return type == G_UNICODE_BREAK_OPEN_PUNCTUATION || type == G_UNICODE_BREAK_QUOTATION;
}

/// Han characters stand without spaces between their words, and a line may break between any two of
/// them. A phrase of them that fits on a line is kept whole, so that a line breaks at punctuation,
/// at a space, or at a zero-width space put between two words of a longer phrase.
Owned<PangoAttrList, pango_attr_list_unref> KeepingPhrases(std::string_view text, float fontSize,
                                                           float room) {
    struct Character {
        char32_t code;
        size_t at;  ///< its first byte
        bool han;
    };
    std::vector<Character> characters;
    for (std::string_view rest = text; !rest.empty();) {
        const size_t at = size_t(rest.data() - text.data());
        const char32_t code = Utf8::PopFront(rest);
        characters.push_back({code, at, g_unichar_get_script(code) == G_UNICODE_SCRIPT_HAN});
    }

    Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    for (size_t first = 0; first < characters.size();) {
        if (!characters[first].han) {
            ++first;
            continue;
        }
        size_t end = first + 1;
        while (end < characters.size() && characters[end].han) ++end;
        // With the punctuation that goes along with it on the line, each an em wide.
        size_t before = first, after = end;
        while (before > 0 && Leads(characters[before - 1].code)) --before;
        while (after < characters.size() && Trails(characters[after].code)) ++after;
        // A lone character has no break inside it to forbid. At size 36, six characters and a
        // comma count as 7 * 36 = 252 units: kept whole in a room of 300, left breakable in one of
        // 240.
        if (end - first > 1 && float(after - before) * fontSize <= room) {
            PangoAttribute* whole = pango_attr_allow_breaks_new(false);
            // Pango wants bytes, with the end exclusive: three Han characters of three bytes each
            // after one Latin letter give 1 to 10. The punctuation counts towards the width only
            // and lies outside the range.
            whole->start_index = guint(characters[first].at);
            whole->end_index = guint(end < characters.size() ? characters[end].at : text.size());
            // The list takes ownership of the attribute, so it is not freed here.
            pango_attr_list_insert(attributes.get(), whole);
        }
        first = end;
    }
    return attributes;
}

Bitmap WhiteWithCoverage(cairo_surface_t* surface) {
    // Cairo may hold back drawing until a flush, which has to come before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* coverage = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Bitmap bitmap(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Rows are padded, so they are found by the stride and not by the width.
            bitmap.At(x, y) = {255, 255, 255, coverage[y * stride + x]};
        }
    }
    return bitmap;
}

}  // namespace

// Defined here because the header only forward-declares the Pango type.
void TextLayout::Unref::operator()(PangoLayout* layout) const {
    g_object_unref(layout);
}

TextLayout::TextLayout(std::string text, const Style& style)
    : _text(std::move(text)), _style(style), _layout(pango_layout_new(Context())) {
    // Pango keeps its own copy. LineText, OffsetOf and ByteAt count bytes in this cleaned copy,
    // which need not match those of _text.
    pango_layout_set_text(_layout.get(), Printable(_text).c_str(), -1);
    pango_layout_set_wrap(_layout.get(), PANGO_WRAP_WORD_CHAR);

    const auto spills = [&] {
        // Half a unit of slack absorbs rounding. A single line that is too tall does not spill;
        // only the height of several lines counts.
        return _size.x > style.room.x + 0.5f || (_lines.size() > 1 && _size.y > style.room.y);
    };
    Shape(Clamp(style.fontSize, 1.0f, 2000.0f), false, style.room.x);
    while (style.minFontSize > 0 && _fontSize > std::max(style.minFontSize, 1.0f) && spills()) {
        // From 36 the sizes run 33.84, 31.81 and so on. The last step lands on the minimum itself
        // instead of passing it, which also ends the loop.
        Shape(std::max(_fontSize * ShrinkStep, style.minFontSize), false, style.room.x);
    }
    if (style.ellipsis && spills()) {
        // Shape turns the ellipsis on but never off again, so this has to be the last shaping.
        // Balance, which shapes repeatedly, is therefore kept to the other branch.
        Shape(_fontSize, true, style.room.x);
    } else if (style.wrap && HasAWidow()) {
        Balance();
    }
}

bool TextLayout::HasAWidow() const {
    PangoLayout* layout = _layout.get();
    const char* text = pango_layout_get_text(layout);
    int attributeCount = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &attributeCount);
    const auto isOnePiece = [&](const PangoLayoutLine& line) {
        // Lines are given in bytes, but the break attributes are one per character.
        const long first = g_utf8_pointer_to_offset(text, text + line.start_index);
        const long end = g_utf8_pointer_to_offset(text, text + line.start_index + line.length);
        // Starts at the second character, because a break before the first is merely where this
        // line began. A phrase held together by KeepingPhrases offers no break either, and so
        // counts as one piece.
        for (long i = first + 1; i < std::min(end, long(attributeCount)); ++i) {
            if (attributes[i].is_line_break) return false;
        }
        return true;
    };
    const int count = std::min(pango_layout_get_line_count(layout), int(_lines.size()));
    for (int i = 1; i < count; ++i) {
        const PangoLayoutLine* line = pango_layout_get_line_readonly(layout, i);
        const bool endsParagraph =
            i + 1 == count || pango_layout_get_line_readonly(layout, i + 1)->is_paragraph_start;
        // One word, or one character of a script without spaces, that the line above could have
        // kept.
        if (!line->is_paragraph_start && endsParagraph && isOnePiece(*line) &&
            _lines[size_t(i)].ink.Width() < _size.x / 3) {
            return true;
        }
    }
    return false;
}

void TextLayout::Balance() {
    const size_t count = _lines.size();
    const float room = _style.room.x;
    const auto fits = [&] { return _lines.size() == count && _size.x <= room + 0.5f; };
    // A bisection in which high is the narrowest width known to work, starting from the room the
    // lines were just shaped to. Ten halvings leave a gap of room / 1024, or half a unit for a
    // room of 512.
    float low = 0, high = room;
    for (int step = 0; step < 10; ++step) {
        const float width = (low + high) / 2;
        Shape(_fontSize, false, width);
        (fits() ? high : low) = width;
    }
    // The last width tried may have failed, leaving its lines behind, so the best one is shaped
    // again.
    Shape(_fontSize, false, high);
}

void TextLayout::Shape(float fontSize, bool ellipsis, float width) {
    PangoLayout* layout = _layout.get();
    _fontSize = fontSize;
    const Owned<PangoFontDescription, pango_font_description_free> font(
        pango_font_description_new());
    // The static variant stores the pointer without copying, which suits a string literal.
    pango_font_description_set_family_static(font.get(), FontFamilies);
    pango_font_description_set_weight(font.get(), ToPango(_style.weight));
    pango_font_description_set_absolute_size(font.get(), ToPango(fontSize));
    pango_layout_set_font_description(layout, font.get());
    // A width of -1 switches wrapping off, so that only explicit line breaks start a line.
    pango_layout_set_width(layout, _style.wrap || ellipsis ? ToPango(width) : -1);
    // Phrases are measured against the full room even while Balance tries narrower widths, so the
    // same ones stay whole throughout. The layout takes its own reference to the list.
    pango_layout_set_attributes(
        layout, KeepingPhrases(pango_layout_get_text(layout), fontSize, _style.room.x).get());
    if (ellipsis) {
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        const int lines = _style.wrap ? FloorToInt(_style.room.y / LineStep()) : 1;
        // A negative height is a count of lines for each paragraph, not a distance. A room 100
        // high with a step of 45 gives -2; at least one line is kept however low the room.
        pango_layout_set_height(layout, -std::max(lines, 1));
    }

    _lines.clear();
    _size.x = 0;
    for (GSList* node = pango_layout_get_lines_readonly(layout); node; node = node->next) {
        PangoRectangle ink, logical;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(node->data), &ink, &logical);
        const float width = FromPango(logical.width);
        _size.x = std::max(_size.x, width);
        // The widest line is not known yet, so each start holds only its own share of the
        // alignment, and the loop below adds the rest. Centred lines of 200 and 120 start at -100
        // and -60, then at 0 and 40. The ink is negated and its edges swapped to make y grow
        // upward.
        _lines.push_back({{-width * _style.alignX, Baseline() - LineStep() * float(_lines.size())},
                          {{FromPango(ink.x), -FromPango(ink.y + ink.height)},
                           {FromPango(ink.x + ink.width), -FromPango(ink.y)}}});
    }
    for (Line& line : _lines) line.start.x += _size.x * _style.alignX;
    // The first line takes a full line height whatever the spacing; lineSpacing only stretches the
    // steps after it.
    _size.y = fontSize * LineHeight + LineStep() * float(_lines.size() - 1);
}

float TextLayout::LineStep() const {
    return _fontSize * LineHeight * _style.lineSpacing;
}

float TextLayout::Baseline() const {
    // Centres the capitals in the first line. At size 36 the line is 45 high and the baseline at
    // -35.28; capitals 25.56 tall then leave 9.72 above and below.
    return -_fontSize * (LineHeight + CapitalHeight) / 2;
}

std::string_view TextLayout::LineText(size_t i) const {
    const PangoLayoutLine* line = pango_layout_get_line_readonly(_layout.get(), int(i));
    // Past the last line Pango returns null, and the result is empty. Otherwise the view points
    // into the layout's text and must not outlive this object.
    if (!line) return {};
    return std::string_view(pango_layout_get_text(_layout.get()))
        .substr(size_t(line->start_index), size_t(line->length));
}

float TextLayout::OffsetOf(size_t byte) const {
    // Only the first line is looked at, here and in ByteAt. There is one even for empty text, so
    // neither it nor _lines.front() is missing; a byte beyond its end gives the end.
    PangoLayoutLine* line = pango_layout_get_line_readonly(_layout.get(), 0);
    int x = 0;
    pango_layout_line_index_to_x(line, int(std::min(byte, size_t(line->length))), false, &x);
    return _lines.front().start.x + FromPango(x);
}

size_t TextLayout::ByteAt(float x) const {
    PangoLayoutLine* line = pango_layout_get_line_readonly(_layout.get(), 0);
    int byte = 0, trailing = 0;
    pango_layout_line_x_to_index(line, ToPango(x - _lines.front().start.x), &byte, &trailing);
    const std::string_view text = pango_layout_get_text(_layout.get());
    // Pango names the character hit, and how many characters to step over if the point was in its
    // far half. The right half of a three-byte character at byte 6 yields 9.
    return byte + Utf8::Prefix(text.substr(byte), trailing).size();
}

TextLayout::Raster TextLayout::Draw(float scale, float stroke) const {
    // Inside out, so that the first line with ink sets every side, and no ink at all leaves a
    // negative width that the check below rejects.
    Rect ink{Vec2(MaxUnits), Vec2(-MaxUnits)};
    for (const Line& line : _lines) {
        if (line.ink.Width() <= 0) continue;
        ink.min = glm::min(ink.min, line.start + line.ink.min - stroke);
        ink.max = glm::max(ink.max, line.start + line.ink.max + stroke);
    }
    if (!(ink.Width() > 0 && ink.Height() > 0 && scale > 0)) return {};
    // Ink 2000 units wide at scale 3 would need 6000 pixels, so the scale drops to 2. The check
    // above has ruled out dividing by zero.
    scale = std::min(scale, MaxRasterSide / std::max(ink.Width(), ink.Height()));

    // In pixels from the start of the first baseline, with a clear one all round.
    const Vec2 origin(0, Baseline());
    // Whole pixels counted from the baseline put it on a pixel's edge. At scale 2, ink from 0.3 to
    // 10.2 across gives -1 to 22, a bitmap 23 wide.
    const Vec2 low = glm::floor((ink.min - origin) * scale) - 1.0f;
    const Vec2 high = glm::ceil((ink.max - origin) * scale) + 1.0f;
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, int(high.x - low.x), int(high.y - low.y)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};

    const Owned<cairo_t, cairo_destroy> pen(cairo_create(surface.get()));
    // Moves first and scales second, so the shift is in pixels. Cairo's y runs downward as Pango's
    // outlines do, and the first baseline lies high.y rows below the top.
    cairo_translate(pen.get(), -low.x, high.y);
    cairo_scale(pen.get(), scale, scale);
    // Half of a stroke falls inside the outline, so twice the width fattens the glyph by `stroke`
    // on each side.
    cairo_set_line_width(pen.get(), 2 * stroke);
    cairo_set_line_join(pen.get(), CAIRO_LINE_JOIN_ROUND);
    for (size_t i = 0; i < _lines.size(); ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(_layout.get(), int(i));
        // Puts later baselines on pixel edges too: 45 units at scale 1.5 are 67.5 pixels, drawn at
        // 68. The shift is half a pixel at most, which the clear border takes up.
        const float drop = std::round((origin.y - _lines[i].start.y) * scale) / scale;
        // Outlines, unlike cached glyph pictures, keep their spacing to a fraction of a pixel.
        cairo_move_to(pen.get(), _lines[i].start.x, drop);
        pango_cairo_layout_line_path(pen.get(), line);
    }
    // Stroking normally consumes the path; preserving it leaves the outlines of all lines for the
    // fill.
    if (stroke > 0) cairo_stroke_preserve(pen.get());
    cairo_fill(pen.get());
    return {WhiteWithCoverage(surface.get()), {origin + low / scale, origin + high / scale}};
}

}  // namespace Velmora
