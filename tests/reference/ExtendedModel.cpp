// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/ExtendedModel.h"

namespace reference::model {

Number::Number(mpfr_prec_t bits)
{
    mpfr_init2(value_, bits);
    mpfr_set_zero(value_, 1);
}

Number::~Number()
{
    mpfr_clear(value_);
}

ExponentRange::ExponentRange(mpfr_exp_t min, mpfr_exp_t max)
    : min_(mpfr_get_emin())
    , max_(mpfr_get_emax())
{
    mpfr_set_emin(min);
    mpfr_set_emax(max);
}

ExponentRange::~ExponentRange()
{
    mpfr_set_emin(min_);
    mpfr_set_emax(max_);
}

void Finish(mpfr_ptr x, int ternary)
{
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
}

std::optional<double> StoreAsDouble(mpfr_ptr x)
{
    const ExponentRange doubles(kDoubleMinExponent, kDoubleMaxExponent);
    Number rounded(kDoubleBits);
    int ternary = mpfr_set(rounded.get(), x, MPFR_RNDN);
    ternary = mpfr_check_range(rounded.get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(rounded.get(), ternary, MPFR_RNDN);
    if (mpfr_inf_p(rounded.get()))
        return std::nullopt;
    return mpfr_get_d(rounded.get(), MPFR_RNDN); // exact: it is a double already
}

} // namespace reference::model
