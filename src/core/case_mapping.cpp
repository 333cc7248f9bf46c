#include "core/case_mapping.h"

#include <unicode/uchar.h>

namespace {

using SimpleMapping = UChar32 (*)(UChar32);

QString mapReversibly(QStringView text, SimpleMapping forward, SimpleMapping backward)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        const bool pair = unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        // A lone surrogate is no character: it is kept as it is.
        if (unit.isSurrogate() && !pair) {
            result.append(unit);
            continue;
        }
        const auto original = pair ? static_cast<UChar32>(QChar::surrogateToUcs4(unit, text[i + 1])) : unit.unicode();
        const UChar32 mapped = forward(original);
        const bool keepsWidth = QChar::requiresSurrogates(mapped) == pair;
        const UChar32 chosen = keepsWidth && backward(mapped) == original ? mapped : original;
        result.append(QStringView(QChar::fromUcs4(static_cast<char32_t>(chosen))));
        if (pair)
            ++i;
    }
    return result;
}

} // namespace

namespace CaseMapping {

QString toUpper(QStringView text)
{
    return mapReversibly(text, u_toupper, u_tolower);
}

QString toLower(QStringView text)
{
    return mapReversibly(text, u_tolower, u_toupper);
}

} // namespace CaseMapping
