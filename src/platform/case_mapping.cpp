/*
 * Maps text to upper or lower case one code point at a time through ICU's simple mappings. A
 * mapped code point is kept only where the reverse mapping gives back the original and it takes as
 * many UTF-16 units; otherwise the original stays, so the result is as long as the input.
 */
#include "platform/case_mapping.h"

#include <QStringIterator>

#include <unicode/uchar.h>

namespace {

using SimpleMapping = UChar32 (*)(UChar32);

QString mapReversibly(QStringView text, SimpleMapping forward, SimpleMapping backward)
{
    QString result;
    result.reserve(text.size());
    QStringIterator it(text);
    while (it.hasNext()) {
        const char32_t original = it.next();
        const auto mapped = static_cast<char32_t>(forward(static_cast<UChar32>(original)));
        // Long s maps up to S, but S maps back down to s, so long s stays as it is.
        const bool reversible = static_cast<char32_t>(backward(static_cast<UChar32>(mapped))) == original;
        // A mapping that changes the count of UTF-16 units is refused, which keeps the result's
        // length equal to the input's.
        const bool sameWidth = QChar::requiresSurrogates(mapped) == QChar::requiresSurrogates(original);
        // Lone surrogates come back from the iterator as U+FFFD; keep the unit that was there.
        const bool loneSurrogate = original == QChar::ReplacementCharacter
                                   && text[it.index() - 1] != QChar(QChar::ReplacementCharacter);
        if (loneSurrogate)
            result.append(text[it.index() - 1]);
        else
            result.append(QStringView(QChar::fromUcs4(reversible && sameWidth ? mapped : original)));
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
