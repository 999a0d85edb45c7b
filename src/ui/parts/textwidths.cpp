#include "ui/parts/textwidths.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QWidget>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace vesk {

namespace {

// The widths of texts in one font, summed from the widths of their characters
// and the kerning of each pair of them (the pair's width less its two
// characters'), each measured once. That is how the shaper lays out the texts
// the panels show (digits, signs, Latin letters, the ellipsis), so a sum is
// the measured width, but for rounding. The shaper's widths are whole 64ths
// of a pixel, which a float holds exactly. A face takes the first kSlots
// characters it meets of printable ASCII and the ellipsis; a text with any
// other character has no sum.
class Face {
public:
    static constexpr int kSlots = 32;

    Face(const QFont &font, int dpi) : FFont(font), FDpi(dpi)
    {
        FSlotOf.fill(-1);
        FSingle.fill(kUnknown);
        FPairs.fill(kUnknown);
    }

    bool Is(const QFont &font, int dpi) const { return FDpi == dpi && FFont == font; }

    std::optional<qreal> Width(QStringView text, const QPaintDevice *device)
    {
        qreal width = 0;
        int previous = -1;
        for (const QChar c : text) {
            const int slot = Slot(c);
            if (slot < 0)
                return std::nullopt;
            width += Single(slot, device);
            if (previous >= 0)
                width += Kerning(previous, slot, device);
            previous = slot;
        }
        return width;
    }

private:
    static constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();
    static constexpr char16_t kFirst = 0x20;
    static constexpr char16_t kEllipsis = 0x2026;

    int Slot(QChar c)
    {
        const char16_t code = c.unicode();
        const bool ascii = code >= kFirst && code < 0x7F;
        if (!ascii && code != kEllipsis)
            return -1;
        std::int8_t &slot = ascii ? FSlotOf[code - kFirst] : FEllipsisSlot;
        if (slot < 0 && FCount < kSlots) {
            slot = static_cast<std::int8_t>(FCount++);
            FChars[slot] = c;
        }
        return slot;
    }

    qreal Measure(const QString &text, const QPaintDevice *device) const
    {
        return QFontMetricsF(FFont, device).horizontalAdvance(text);
    }

    float Single(int slot, const QPaintDevice *device)
    {
        float &width = FSingle[slot];
        if (std::isnan(width))
            width = float(Measure(QString(FChars[slot]), device));
        return width;
    }

    float Kerning(int first, int second, const QPaintDevice *device)
    {
        float &kerning = FPairs[first * kSlots + second];
        if (std::isnan(kerning)) {
            const QChar pair[] = {FChars[first], FChars[second]};
            kerning = float(Measure(QString(pair, 2), device) - Single(first, device) - Single(second, device));
        }
        return kerning;
    }

    QFont FFont;
    int FDpi;
    int FCount = 0;
    std::array<std::int8_t, 0x7F - kFirst> FSlotOf;
    std::int8_t FEllipsisSlot = -1;
    std::array<QChar, kSlots> FChars;
    std::array<float, kSlots> FSingle;
    std::array<float, kSlots * kSlots> FPairs;
};

// The faces of every panel of the process (a few fonts, each at the sizes a
// long text shrinks through), kept to the end of the process like the fonts.
Face &FaceFor(const QFont &font, int dpi)
{
    static auto &faces = *new std::vector<std::unique_ptr<Face>>;
    for (const auto &face : faces)
        if (face->Is(font, dpi))
            return *face;
    constexpr std::size_t kMostFaces = 64;
    if (faces.size() >= kMostFaces)
        faces.clear();
    faces.push_back(std::make_unique<Face>(font, dpi));
    return *faces.back();
}

} // namespace

bool Wider(const QFont &font, const QWidget *device, const QString &text, qreal room, qreal *width)
{
    constexpr qreal kMargin = 1;
    const std::optional<qreal> sum = FaceFor(font, device->logicalDpiY()).Width(text, device);
    const qreal found = sum && std::abs(*sum - room) > kMargin ? *sum
                        : text.isEmpty()                          ? 0
                                                                  : QFontMetricsF(font, device).horizontalAdvance(text);
    if (width)
        *width = found;
    return found > room;
}

} // namespace vesk
