// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_tokenizer.h"

#include <limits>

namespace Rtf {

namespace {

bool isLetter(char16_t unit)
{
    return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z');
}

bool isDigit(char16_t unit)
{
    return unit >= '0' && unit <= '9';
}

int hexValue(char16_t unit)
{
    if (isDigit(unit))
        return unit - '0';
    if (unit >= 'a' && unit <= 'f')
        return unit - 'a' + 10;
    if (unit >= 'A' && unit <= 'F')
        return unit - 'A' + 10;
    return -1;
}

} // namespace

Tokenizer::Tokenizer(QByteArrayView bytes)
    : m_bytes(bytes)
    , m_holdsBytes(true)
    , m_size(bytes.size())
{}

Tokenizer::Tokenizer(QStringView text)
    : m_text(text)
    , m_size(text.size())
{}

bool Tokenizer::isText(char16_t unit) const
{
    // Units 0x7F and above count as text; for bytes the caller decodes them.
    return unit != '\\' && unit != '{' && unit != '}' && (unit >= 0x20 || unit == '\t');
}

Token Tokenizer::next()
{
    while (m_position < m_size) {
        const char16_t unit = at(m_position);
        if (unit == '{' || unit == '}') {
            ++m_position;
            return Token::of(unit == '{' ? Token::Type::GroupOpen : Token::Type::GroupClose);
        }
        if (unit == '\\') {
            ++m_position;
            // A backslash as the very last unit is dropped and the loop ends with an End token.
            if (m_position >= m_size)
                continue;
            if (std::optional<Token> token = readEscape())
                return *token;
            // A \' without hex digits yields no token; reading carries on after it, so the
            // following characters come back as text.
            continue;
        }
        if (!isText(unit)) {
            // Raw line breaks only wrap the source; other controls carry no text either.
            ++m_position;
            continue;
        }
        // A text token holds only its range; bytes() or text() reads it from whichever source the
        // tokenizer holds.
        Token token = Token::of(Token::Type::Text);
        token.begin = m_position;
        while (m_position < m_size && isText(at(m_position)))
            ++m_position;
        token.end = m_position;
        return token;
    }
    return Token{};
}

std::optional<Token> Tokenizer::readEscape()
{
    const char16_t unit = at(m_position);
    // m_position still points at the letter, so readControlWord() reads the word from its start.
    if (isLetter(unit))
        return readControlWord();
    ++m_position;
    // A backslash before a raw CR or LF acts as \par; in "\\\r\n" the LF after it is then skipped
    // as a control.
    if (unit == '\r' || unit == '\n') {
        Token token = Token::of(Token::Type::ControlWord);
        token.word = "par";
        return token;
    }
    if (unit != '\'') {
        // Escaped braces and backslash arrive here as symbols, never as text.
        Token token = Token::of(Token::Type::ControlSymbol);
        token.symbol = unit;
        return token;
    }
    // \'hh with up to two hex digits; without any, the escape is dropped and what follows is plain text.
    int value = 0;
    int digits = 0;
    // At most two digits are taken: "\'4g" yields byte 4 and leaves "g" as text.
    while (digits < 2 && m_position < m_size) {
        const int digit = hexValue(at(m_position));
        if (digit < 0)
            break;
        value = value * 16 + digit;
        ++digits;
        ++m_position;
    }
    if (digits == 0)
        return std::nullopt;
    Token token = Token::of(Token::Type::HexByte);
    token.byte = static_cast<unsigned char>(value);
    return token;
}

Token Tokenizer::readControlWord()
{
    const qsizetype start = m_position;
    while (m_position < m_size && isLetter(at(m_position)))
        ++m_position;
    const qsizetype length = m_position - start;

    Token token = Token::of(Token::Type::ControlWord);
    // A longer word has all its letters consumed but an empty word. m_word is reused, so
    // token.word stays valid only until the next control word is read.
    if (length <= MaxWordLength) {
        for (qsizetype i = 0; i < length; ++i)
            m_word[i] = static_cast<char>(at(start + i));
        token.word = std::string_view(m_word, static_cast<std::size_t>(length));
    }
    readParameter(token);
    // One space after a control word is its delimiter, not text.
    if (m_position < m_size && at(m_position) == ' ')
        ++m_position;

    // Only \bin with a positive parameter skips data, clamped to the end of the input.
    if (token.word == "bin" && token.hasParameter && token.parameter > 0)
        m_position += qMin<qsizetype>(token.parameter, m_size - m_position);
    return token;
}

void Tokenizer::readParameter(Token &token)
{
    qsizetype position = m_position;
    const bool negative = position < m_size && at(position) == '-';
    if (negative)
        ++position;
    // A '-' without a digit after it is not consumed (m_position is still unchanged), so it is
    // read next as text.
    if (position >= m_size || !isDigit(at(position)))
        return;

    // Saturate instead of overflowing; all digits are consumed either way.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    while (position < m_size && isDigit(at(position))) {
        value = qMin(limit, value * 10 + (at(position) - '0'));
        ++position;
    }
    m_position = position;
    token.hasParameter = true;
    token.parameter = static_cast<int>(negative ? -value : qMin(value, limit - 1));
}

} // namespace Rtf
