#pragma once

#include "FieldReaders.h"

#include <QLineEdit>

#include <cstdint>

namespace kvarnel {

// The number readers over an entry field's current text.
inline double ReadDecimalField(const QLineEdit &field)
{
    return ReadDecimalField(field.text().toStdU16String());
}

inline std::int32_t ReadWholeField(const QLineEdit &field)
{
    return ReadWholeField(field.text().toStdU16String());
}

} // namespace kvarnel
