// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number layer that every calculator shares: what a field admits, how a
// field's text becomes a number, how a result becomes a label's text, the
// arithmetic of the formulas and the failures they raise. Nothing here needs
// a window.
//
//   SetRegionalDecimalSeparator(u',');
//   double volume = ReadDecimalField(u"2,5");       // 2.5
//   std::int32_t strength = ReadWholeField(u"96");  // 96
//   double alcohol = (Extended(strength) * Extended(volume) / Extended(100)).toDouble();
//   FormatResult(alcohol) + u"  лит."               // "2,4  лит."

#include "numbers/DecimalSeparator.h"
#include "numbers/ErrorText.h"
#include "numbers/Extended.h"
#include "numbers/Failures.h"
#include "numbers/FieldReaders.h"
#include "numbers/FormatResult.h"
#include "numbers/NumericKeyFilter.h"
#include "numbers/Utf.h"
