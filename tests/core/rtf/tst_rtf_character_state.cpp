// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_character_state.h"

#include "core/rtf/rtf_color_table.h"
#include "core/rtf/rtf_font_table.h"
#include "core/rtf/rtf_keywords.h"
#include "core/rtf/rtf_tokenizer.h"

#include <QTest>

using Rtf::CharacterState;

namespace {

// Applies every control word of `words` in turn; returns whether the last one was taken as a character property.
bool applyWords(CharacterState &state, const QByteArray &words)
{
    // Only control words are applied. Text, group and other tokens pass by without touching the
    // state.
    Rtf::Tokenizer tokenizer{QByteArrayView(words)};
    bool handled = false;
    for (Rtf::Token token = tokenizer.next(); token.type != Rtf::Token::Type::End; token = tokenizer.next()) {
        if (token.type == Rtf::Token::Type::ControlWord)
            handled = state.apply(Rtf::lookUpKeyword(token.word), token);
    }
    return handled;
}

QString stated(const char *name, int value)
{
    return QStringLiteral("%1=%2").arg(QLatin1StringView(name)).arg(value);
}

// The properties a state states, in a fixed order; an empty string for a state that states nothing.
QString describe(const CharacterState &state)
{
    QStringList parts;
    // A value equal to unstated is left out. The default is -1, while hidden and rightToLeft use 0
    // and class uses Low, so a fresh state describes as an empty string.
    const auto add = [&parts](const char *name, int value, int unstated = -1) {
        if (value != unstated)
            parts << stated(name, value);
    };
    add("font", state.font);
    add("size", state.size);
    add("associatedFont", state.associatedFont);
    add("associatedSize", state.associatedSize);
    add("color", state.color);
    add("highlight", state.highlight);
    add("shading", state.shading);
    add("background", state.characterBackground);
    const Rtf::CharacterEffects &effects = state.effects;
    // raise and letterSpacing are optionals, listed whenever they hold a value, even 0.
    if (effects.raise)
        parts << stated("raise", *effects.raise);
    if (effects.letterSpacing)
        parts << stated("spacing", *effects.letterSpacing);
    add("bold", effects.bold);
    add("italic", effects.italic);
    add("underline", effects.underline);
    add("strike", effects.strike);
    add("doubleStrike", effects.doubleStrike);
    add("caps", effects.caps);
    add("smallCaps", effects.smallCaps);
    add("align", effects.verticalAlignment);
    add("hidden", state.hidden, 0);
    add("class", static_cast<int>(state.characterClass), static_cast<int>(Rtf::CharacterClass::Low));
    add("rightToLeft", state.rightToLeft, 0);
    return parts.join(u' ');
}

QString describe(const Rtf::RunFormat &format)
{
    // All six fields are always listed, -1 included, since a resolved run format states each one.
    QStringList parts{stated("font", format.font), stated("size", format.size), stated("color", format.color)};
    parts << stated("highlight", format.highlight) << stated("shading", format.shading)
          << stated("background", format.characterBackground);
    return parts.join(u' ');
}

QString underline(Rtf::Underline kind)
{
    return stated("underline", static_cast<int>(kind));
}

QString align(QTextCharFormat::VerticalAlignment alignment)
{
    return stated("align", alignment);
}

} // namespace

/// What each control word does to the character properties of a group, with the clamps that keep hostile
/// numbers harmless, and what text in a state shows once the document's tables resolve it.
class TestRtfCharacterState : public QObject
{
    Q_OBJECT

private slots:
    void appliesControlWords_data();
    void appliesControlWords();
    void resolvesAgainstTables_data();
    void resolvesAgainstTables();
};

void TestRtfCharacterState::appliesControlWords_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("state");

    QTest::newRow("bold") << QByteArray("\\b") << true << "bold=1";
    QTest::newRow("bold off with 0") << QByteArray("\\b\\b0") << true << "bold=0";
    // Any nonzero number switches a toggle on: -1, 5 and the largest int each give 1.
    QTest::newRow("any other number switches on")
        << QByteArray("\\i-1\\strike5\\caps2147483647") << true << "italic=1 strike=1 caps=1";
    QTest::newRow("double strike and small capitals")
        << QByteArray("\\striked1\\scaps") << true << "doubleStrike=1 smallCaps=1";
    QTest::newRow("kind of underline") << QByteArray("\\uldb") << true << underline(Rtf::Underline::Double);
    QTest::newRow("kind of underline off with 0")
        << QByteArray("\\ulwave\\uldb0") << true << underline(Rtf::Underline::None);
    QTest::newRow("no underline") << QByteArray("\\ul\\ulnone") << true << underline(Rtf::Underline::None);
    QTest::newRow("superscript") << QByteArray("\\super") << true << align(QTextCharFormat::AlignSuperScript);
    QTest::newRow("subscript off with 0") << QByteArray("\\sub\\sub0") << true << align(QTextCharFormat::AlignNormal);
    QTest::newRow("neither super- nor subscript")
        << QByteArray("\\super\\nosupersub") << true << align(QTextCharFormat::AlignNormal);
    QTest::newRow("raised 3 pt without a number") << QByteArray("\\up") << true << "raise=6";
    QTest::newRow("lowered without a number") << QByteArray("\\dn") << true << "raise=-6";
    // \dn negates its number, so -4 raises by 4.
    QTest::newRow("lowered by a negative number raises") << QByteArray("\\dn-4") << true << "raise=4";
    // The raise is clamped to ±3168 half-points.
    QTest::newRow("raised beyond Word's limit") << QByteArray("\\up2147483647") << true << "raise=3168";
    QTest::newRow("lowered beyond Word's limit") << QByteArray("\\dn2147483647") << true << "raise=-3168";
    // Quarter points are held as twips, multiplied by 5: -3 gives -15.
    QTest::newRow("quarter points as twips") << QByteArray("\\expnd-3") << true << "spacing=-15";
    // 500000000 × 5 would overflow an int, so the result is clamped to 31680 twips, the same limit
    // as \expndtw.
    QTest::newRow("quarter points without overflow") << QByteArray("\\expnd500000000") << true << "spacing=31680";
    QTest::newRow("negative quarter points without overflow")
        << QByteArray("\\expnd-500000000") << true << "spacing=-31680";
    QTest::newRow("twips beyond Word's limit") << QByteArray("\\expndtw-99999") << true << "spacing=-31680";
    QTest::newRow("size") << QByteArray("\\fs21") << true << "size=21";
    // Sizes are clamped to 3276 half-points, which is 1638 pt.
    QTest::newRow("size beyond 1638 pt") << QByteArray("\\fs2147483647") << true << "size=3276";
    QTest::newRow("associated size beyond 1638 pt") << QByteArray("\\afs99999") << true << "associatedSize=3276";
    // A size of 0 or below returns to unstated (-1) and drops out of the description.
    QTest::newRow("size 0 states none") << QByteArray("\\fs20\\fs0") << true << "";
    QTest::newRow("negative sizes state none") << QByteArray("\\fs20\\afs20\\fs-4\\afs-2147483648") << true << "";
    QTest::newRow("fonts") << QByteArray("\\f3\\af2") << true << "font=3 associatedFont=2";
    QTest::newRow("negative font index kept") << QByteArray("\\f-5") << true << "font=-5";
    QTest::newRow("colour") << QByteArray("\\cf2") << true << "color=2";
    QTest::newRow("backgrounds") << QByteArray("\\highlight1\\chcbpat2\\cb3") << true
                                 << "highlight=1 shading=2 background=3";
    // Negative or missing numbers give 0, which means no background and is listed, unlike the
    // unstated -1.
    QTest::newRow("negative backgrounds are none")
        << QByteArray("\\highlight-1\\chcbpat-2147483648\\cb-3") << true << "highlight=0 shading=0 background=0";
    QTest::newRow("backgrounds without a number are none")
        << QByteArray("\\highlight\\chcbpat\\cb") << true << "highlight=0 shading=0 background=0";
    QTest::newRow("hidden") << QByteArray("\\v") << true << "hidden=1";
    QTest::newRow("hidden off with 0") << QByteArray("\\v\\v0") << true << "";
    // A class other than Low shows as its enum value.
    QTest::newRow("high ANSI text") << QByteArray("\\hich") << true
                                    << stated("class", static_cast<int>(Rtf::CharacterClass::High));
    QTest::newRow("double-byte text") << QByteArray("\\loch\\dbch") << true
                                      << stated("class", static_cast<int>(Rtf::CharacterClass::DoubleByte));
    QTest::newRow("back to low ANSI text") << QByteArray("\\dbch\\loch") << true << "";
    QTest::newRow("right to left") << QByteArray("\\rtlch") << true << "rightToLeft=1";
    QTest::newRow("left to right again") << QByteArray("\\rtlch\\ltrch") << true << "";
    // \plain resets every property the earlier words set, including fonts, colours, backgrounds,
    // class and direction.
    QTest::newRow("plain states nothing")
        << QByteArray("\\b\\i\\ul\\striked1\\super\\up\\caps\\scaps\\expnd2\\fs40\\f2"
                      "\\af1\\afs30\\cf1\\highlight1\\chcbpat1\\cb1\\v\\dbch\\rtlch\\plain")
        << true << "";

    // Words of groups, destinations, tables and text are the reader's; they leave the state alone.
    for (const char *word :
         {"\\par", "\\pard", "\\u1055", "\\uc2", "\\fonttbl", "\\colortbl", "\\red255", "\\fcharset204", "\\deff1",
          "\\ansicpg1251", "\\mac", "\\emdash", "\\tab", "\\pict", "\\madeup"}) {
        // \b comes first, so the row checks both that the word returns false and that bold=1
        // survives it.
        QTest::addRow("%s is no character property", word) << "\\b" + QByteArray(word) << false << "bold=1";
    }
}

void TestRtfCharacterState::appliesControlWords()
{
    QFETCH(QByteArray, words);
    QFETCH(bool, handled);
    QFETCH(QString, state);

    CharacterState character;
    QCOMPARE(applyWords(character, words), handled);
    QCOMPARE(describe(character), state);
}

void TestRtfCharacterState::resolvesAgainstTables_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QString>("format");

    // The fixture's tables below: fonts 0 (the default) and 1, colours 1 and 2 after the automatic one.
    QTest::newRow("nothing stated shows the default font")
        << QByteArray() << "font=0 size=-1 color=-1 highlight=-1 shading=-1 background=-1";
    // A font number missing from the table resolves to the default font; the size is kept.
    QTest::newRow("font missing from the table")
        << QByteArray("\\f7\\fs30") << "font=0 size=30 color=-1 highlight=-1 shading=-1 background=-1";
    // Without \hich, \dbch or \rtlch the text is low ANSI, so \f and \fs apply and the associated
    // values are ignored.
    QTest::newRow("associated font and size only for their text")
        << QByteArray("\\f1\\fs30\\af0\\afs40") << "font=1 size=30 color=-1 highlight=-1 shading=-1 background=-1";
    // In high ANSI text the associated font and size, 0 and 40, replace \f1\fs30.
    QTest::newRow("associated font and size in high ANSI text")
        << QByteArray("\\f1\\fs30\\af0\\afs40\\hich")
        << "font=0 size=40 color=-1 highlight=-1 shading=-1 background=-1";
    // \rtlch with nothing associated falls back to the plain font and size.
    QTest::newRow("plain font and size where none is associated")
        << QByteArray("\\f1\\fs30\\rtlch") << "font=1 size=30 color=-1 highlight=-1 shading=-1 background=-1";
    // The associated font 7 is missing from the table, so double-byte text shows the default font
    // 0, not \f1.
    QTest::newRow("associated font missing from the table")
        << QByteArray("\\f1\\af7\\dbch") << "font=0 size=-1 color=-1 highlight=-1 shading=-1 background=-1";
    QTest::newRow("colour from the table")
        << QByteArray("\\cf2") << "font=0 size=-1 color=2 highlight=-1 shading=-1 background=-1";
    // A negative colour resolves to the unstated -1, unlike backgrounds, which resolve to 0.
    QTest::newRow("negative colour states none")
        << QByteArray("\\cf-3") << "font=0 size=-1 color=-1 highlight=-1 shading=-1 background=-1";
    QTest::newRow("backgrounds from the table")
        << QByteArray("\\highlight1\\chcbpat2\\cb1") << "font=0 size=-1 color=-1 highlight=1 shading=2 background=1";
    // Colours beyond the table's entries 1 and 2 resolve to 0, meaning no background.
    QTest::newRow("backgrounds missing from the table are none")
        << QByteArray("\\highlight3\\chcbpat99\\cb2147483647")
        << "font=0 size=-1 color=-1 highlight=0 shading=0 background=0";
}

void TestRtfCharacterState::resolvesAgainstTables()
{
    QFETCH(QByteArray, words);
    QFETCH(QString, format);

    Rtf::FontTable fonts;
    fonts.setDefaultFont(0);
    for (const int number : {0, 1}) {
        // Fonts 0 and 1 each get an entry whose name text ends in ';'.
        fonts.beginEntry(number);
        fonts.appendText(u"Font;");
        fonts.endEntry();
    }
    Rtf::ColorTable colors;
    // Each ';' ends an entry. The first, empty one is the automatic colour, then red becomes
    // colour 1 and blue colour 2.
    colors.appendText(u";");
    colors.setRed(255);
    colors.appendText(u";");
    colors.setBlue(255);
    colors.appendText(u";");

    CharacterState character;
    // applyWords' result is ignored here; only the state it leaves matters.
    applyWords(character, words);
    QCOMPARE(describe(character.runFormat(fonts, colors)), format);
    // shownFont must pick the same font as runFormat for every row.
    QCOMPARE(character.shownFont(fonts), character.runFormat(fonts, colors).font);
}

QTEST_GUILESS_MAIN(TestRtfCharacterState)
#include "tst_rtf_character_state.moc"
