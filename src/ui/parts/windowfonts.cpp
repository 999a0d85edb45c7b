#include "ui/parts/windowfonts.h"

#include <QFont>

#include <map>

namespace vesk {

const QFont &ArialBold(int pixelSize)
{
    // One font per size for every control of every window: copies share it,
    // and with it the one lookup of its face. Kept to the end of the process,
    // so none is released after the font machinery.
    static auto &fonts = *new std::map<int, QFont>;
    auto [at, added] = fonts.try_emplace(pixelSize, QStringLiteral("Arial"));
    if (added) {
        at->second.setPixelSize(pixelSize);
        at->second.setBold(true);
    }
    return at->second;
}

} // namespace vesk
