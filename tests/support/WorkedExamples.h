// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculators' worked examples, once for the tests of the formulas and
// of the window alike: the fields as a user types them (the comma as the
// separator) and the results as the labels show them, without their units.

namespace worked {

struct HeadsCut {
    const char *volume, *strength; // Edit1, Edit2
    const char *alcohol, *heads; // Label3 (litres), Label4 (millilitres)
};

inline constexpr HeadsCut kHeadsCut[] = {
    { "10", "40", "4", "200" },
    { "20", "45", "9", "450" },
    { "2,5", "96", "2,4", "120" },
    { "1,5", "37", "0,555", "27,75" },
    { "3", "33", "0,99", "49,5" },
    { "0,7", "55", "0,385", "19,25" },
    { "10", "150", "15", "750" },
    { "0", "40", "0", "0" },
    { "10", "0", "0", "0" },
    { ",", "40", "0", "0" },
};

struct RawSpirit {
    const char *sugar; // Edit3, kilograms
    const char *heads; // Label7, millilitres
};

inline constexpr RawSpirit kRawSpirit[] = {
    { "6", "300" },
    { "2,5", "125" },
    { "0,3", "15" },
    { "1,15", "57,5" },
    { "0", "0" },
};

struct Dilution {
    const char *volume, *strength, *required; // Edit4, Edit5, Edit6
    const char *water, *newVolume; // Label13, Label14 (litres)
};

inline constexpr Dilution kDilution[] = {
    { "10", "96", "40", "14", "24" },
    { "20", "55", "40", "7,5", "27,5" },
    { "1,5", "60", "45", "0,5", "2" },
    { "1", "50", "40", "0,25", "1,25" },
    { "3", "40", "35", "0,428571428571429", "3,42857142857143" },
    { "2", "90", "7", "23,7142857142857", "25,7142857142857" },
    { "1", "40", "50", "-0,2", "0,8" },
    { "5", "70", "70", "0", "5" },
    { "10", "0", "40", "-10", "0" },
    { "0", "96", "40", "0", "0" },
};

struct Blend {
    const char *firstVolume, *firstStrength; // Edit7, Edit8
    const char *secondVolume, *secondStrength; // Edit9, Edit10
    const char *mixture; // Label30, degrees
};

inline constexpr Blend kBlend[] = {
    { "1", "40", "1", "41", "40,5" },
    { "3", "40", "1", "0", "30" },
    { "0,5", "96", "1,5", "40", "54" },
    { "10", "96", "15", "0", "38,4" },
    { "0,3", "70", "0,7", "40", "49" },
    { "1", "40", "2", "96", "77,3333333333333" },
    { "2", "40", "1", "45", "41,6666666666667" },
    { "2", "45", "0", "90", "45" },
    { "1", "150", "1", "50", "100" },
};

} // namespace worked
