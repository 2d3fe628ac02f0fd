#include "core/text.h"

namespace korvana {

qsizetype characterCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return count;
}

qsizetype unitsOfFirstCharacters(QStringView text, qsizetype characters) {
    qsizetype i = 0;
    for (qsizetype count = 0; i < text.size() && count < characters; ++i, ++count) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return i;
}

} // namespace korvana
