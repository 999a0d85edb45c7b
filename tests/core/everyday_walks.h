// Everyday calculations that give the same display and left operand, key by
// key, in both calculator windows: a small difference of large decimals, a
// memory total, shares with percent, a number typed after a function result,
// +/- on a number being typed. Each window's test runs them with its own core.
#pragma once

#include "core/keyscript.h"

#include <vector>

namespace vesk::testing {

inline const std::vector<WalkRow> kEverydayWalksInBothWindows = {
    {"a small difference of large decimals", "10000,1 - 10000 =",
     {"10000,1", "10000,1", "10000", "0,1"}, {"", "", "10000,1", "10000,1"}},
    {"money: a difference of two amounts", "8884,6 - 8855,74 =",
     {"8884,6", "8884,6", "8855,74", "28,86"}, {"", "", "8884,6", "8884,6"}},
    {"a number after a function result keeps the pending +", "2 + 9 sqrt 4 =",
     {"2", "2", "9", "3", "4", "6"}, {"", "", "2", "2", "2", "2"}},
    {"... and the pending X", "2 X 3 sqrt 4 =",
     {"2", "2", "3", "1,73205080756888", "4", "8"}, {"", "", "2", "2", "2", "2"}},
    {"... and after a memory key", "2 + 4 MC 5 =",
     {"2", "2", "4", "4", "5", "7"}, {"", "", "2", "2", "2", "2"}},
    {"percent under X is a share of the right operand", "200 X 10 % =",
     {"200", "200", "10", "0,1", "20"}, {"", "", "200", "200", "200"}},
    {"percent under + is a share of the left operand, twice", "200 + 10 % 15 % =",
     {"200", "200", "10", "20", "15", "30", "230"}, {"", "", "200", "200", "200", "200", "200"}},
    {"+/- on a number being typed keeps its comma", "2 , +/- 5 X 2 =",
     {"2", "2,", "-2,", "-2,5", "-2,5", "2", "-5"}, {"", "", "", "", "", "-2,5", "-2,5"}},
    {"a 0 after M+ begins a new number", "0,159 BackSpace M+ 0,25 M+ MR",
     {"0,159", "0,15", "0,15", "0,25", "0,25", "0,4"}, {"", "", "", "", "", ""}},
    {"a function right after an operator works on the left operand", "2 + sqrt =",
     {"2", "2", "1,4142135623731", "3,4142135623731"}, {"", "", "2", "2"}},
    {"percent right after an operator is 0, and a digit replaces it", "50 + 10 + % 5 =",
     {"50", "50", "10", "60", "0", "5", "65"}, {"", "", "50", "50", "60", "60", "60"}},
};

} // namespace vesk::testing
