// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ordinary blends whose caption depends on dividing in extended and rounding
// once: a blend that stores its two sums and divides them in double shows
// another last digit for each (in the comment). Found once by a search over
// volumes of one decimal and common strengths.

#include "support/WorkedExamples.h"

inline constexpr worked::Blend kBlendsThatADoubleDivisionGetsWrong[] = {
    { "0,1", "40", "0,6", "95", "87,1428571428571" }, // in double: 87,1428571428572
    { "0,1", "50", "1", "0", "4,54545454545455" }, // in double: 4,54545454545454
};
