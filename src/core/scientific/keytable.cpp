/*
 * Finds the key for a typed character by scanning kSciKeys in table order, trying both typed
 * characters.
 */
#include "core/scientific/keytable.h"

namespace vesk {

using enum TSciKey;

TSciKey SciKeyForChar(char c)
{
    // 0 marks an absent character, so without this it would match BackSpace, whose typed2 is 0.
    if (c == 0)
        return skNone;
    for (const TSciKeyInfo &info : kSciKeys)
        if (info.typed == c || info.typed2 == c)
            return info.key;
    return skNone;
}

} // namespace vesk
