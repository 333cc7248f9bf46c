// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/code_page.h"
#include "core/replacement_character.h"

#include <unicode/ucnv.h>

#include <limits>
#include <string>

namespace {

// ICU knows the Windows code pages under several alias families; the first hit wins.
UConverter *openConverter(int number)
{
    const std::string digits = std::to_string(number);
    for (const char *prefix : {"windows-", "cp", "ibm-"}) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter *converter = ucnv_open((prefix + digits).c_str(), &status);
        if (U_SUCCESS(status) && converter)
            return converter;
        if (converter)
            ucnv_close(converter);
    }
    return nullptr;
}

} // namespace

CodePage::CodePage(int windowsCodePage)
    : m_number(windowsCodePage)
{
    if (windowsCodePage != Windows1252)
        m_converter = openConverter(windowsCodePage);
    m_valid = windowsCodePage == Windows1252 || m_converter != nullptr;
    if (!m_converter) {
        // Windows-1252 itself, or standing in for a number ICU does not know.
        m_table = &Windows1252Table;
        m_number = Windows1252;
        m_singleByte = true;
        return;
    }

    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(m_converter, substituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
    m_singleByte = ucnv_getMaxCharSize(m_converter) == 1;
    m_doubleByte = ucnv_getMaxCharSize(m_converter) > 1 && ucnv_getMinCharSize(m_converter) == 1;
    if (!m_doubleByte)
        return;
    // A lead byte is one that decodes to nothing by itself: ICU waits for its trail byte.
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const char in = static_cast<char>(byte);
        const char *source = &in;
        UChar out[4];
        UChar *target = out;
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(m_converter);
        ucnv_toUnicode(m_converter, &target, out + 4, &source, &in + 1, nullptr, false, &status);
        m_leadBytes[byte] = target == out && U_SUCCESS(status);
    }
    ucnv_resetToUnicode(m_converter);
}

CodePage::~CodePage()
{
    if (m_converter)
        ucnv_close(m_converter);
}

QString CodePage::decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    if (m_table) {
        QString result(bytes.size(), Qt::Uninitialized);
        QChar *out = result.data();
        for (const char byte : bytes)
            *out++ = QChar((*m_table)[static_cast<unsigned char>(byte)]);
        return result;
    }
    // ICU counts in 32 bits.
    if (bytes.size() > std::numeric_limits<int32_t>::max() / 2)
        return QString(bytes.size(), QChar::ReplacementCharacter);
    // No code page yields more UTF-16 units than twice its bytes.
    QString result(bytes.size() * 2, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(m_converter);
    const qsizetype length =
        ucnv_toUChars(m_converter, reinterpret_cast<UChar *>(result.data()), static_cast<int32_t>(result.size()),
                      bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return QString(bytes.size(), QChar::ReplacementCharacter);
    result.truncate(length);
    return result;
}

bool CodePage::isLeadByte(unsigned char byte) const
{
    return m_doubleByte && m_leadBytes[byte];
}
