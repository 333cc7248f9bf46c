// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <optional>
#include <string_view>

namespace Rtf {

/// One lexical element of an RTF stream.
struct Token
{
    enum class Type { End, GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Text };

    static Token of(Type type)
    {
        Token token;
        token.type = type;
        return token;
    }

    Type type = Type::End;
    /// Letters of a control word; empty for a word longer than the format allows (it is then ignored).
    std::string_view word;
    bool hasParameter = false;
    int parameter = 0;
    char16_t symbol = 0;
    unsigned char byte = 0;
    /// Range of a text run in the source; never holds a backslash, a brace, CR, LF or another C0 control but
    /// tab.
    qsizetype begin = 0;
    qsizetype end = 0;
};

/// Splits RTF into tokens, either from raw bytes or from UTF-16 text whose characters above 0x7F stand
/// for themselves. Skips \binN data itself so that no caller can misread it as text.
class Tokenizer
{
public:
    static constexpr int MaxWordLength = 32;

    explicit Tokenizer(QByteArrayView bytes);
    explicit Tokenizer(QStringView text);

    Token next();

    bool holdsBytes() const { return m_holdsBytes; }
    QByteArrayView bytes(const Token &text) const { return m_bytes.sliced(text.begin, text.end - text.begin); }
    QStringView text(const Token &text) const { return m_text.sliced(text.begin, text.end - text.begin); }

private:
    char16_t at(qsizetype index) const
    {
        return m_holdsBytes ? static_cast<unsigned char>(m_bytes[index]) : m_text[index].unicode();
    }
    bool isText(char16_t unit) const;
    std::optional<Token> readEscape();
    Token readControlWord();
    void readParameter(Token &token);

    QByteArrayView m_bytes;
    QStringView m_text;
    bool m_holdsBytes = false;
    qsizetype m_size = 0;
    qsizetype m_position = 0;
    char m_word[MaxWordLength] = {};
};

} // namespace Rtf
