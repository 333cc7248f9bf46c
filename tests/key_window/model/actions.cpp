// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/model/actions.h"

#include "key_window/model/reference_model.h"

#include <QKeySequence>
#include <QStringList>

#include <functional>
#include <vector>

namespace Model {

namespace {

using Random = std::mt19937_64;

// Draws from `low` to `high`, both ends included, so uniform(random, 0, 9) gives one of ten
// values. Every draw comes from the one engine the caller passes, so the same seed always gives
// the same run of actions.
int uniform(Random &random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

template<typename List> const auto &pick(Random &random, const List &list)
{
    // The list must not be empty, since an empty one asks for a number from 0 to -1. The result is
    // a reference into `list`, so it lives only as long as the list does.
    return list[uniform(random, 0, int(list.size()) - 1)];
}

// Characters for field texts: the whole character list, and others that test case mapping, surrogate
// pairs and line breaks. Every cased one has its pair in the model's case table.
const QStringList &fieldCharacters()
{
    // Built once, on the first call. The 256 list entries come first in code order, so every text
    // that PickEntry can put in a field can also turn up here.
    static const QStringList characters = [] {
        QStringList result;
        for (int code = 0; code < 256; ++code)
            result << listEntry(code);
        // An entry can be more than one QChar (a surrogate pair, CR LF, a cluster of several code
        // points), so one pick can add several code units to a text.
        result << QStringLiteral("😀") << QStringLiteral("𐐀") << QStringLiteral("𐐨") << QStringLiteral("Ω")
               << QStringLiteral("ω") << QStringLiteral("Ƒ") << QStringLiteral("ǅ") << QStringLiteral("İ")
               << QStringLiteral("ı") << QStringLiteral("日") << QStringLiteral("\u2028") << QStringLiteral("\t")
               << QStringLiteral("\n") << QStringLiteral("\r") << QStringLiteral("\r\n")
               << QStringLiteral("&")
               // What a reader sees as one character, though it is several: the delete key and the caret
               // keys take it whole, Backspace one code point at a time.
               << QStringLiteral("e\u0301") << QStringLiteral("👍🏽") << QStringLiteral("👩\u200D👧")
               << QStringLiteral("🇩🇪") << QStringLiteral("🇫🇷") << QStringLiteral("\u2764\uFE0F");
        return result;
    }();
    return characters;
}

// What a keyboard types in the editor: printable characters, one code point each.
const QStringList &typedCharacters()
{
    static const QStringList characters = [] {
        QStringList result;
        // Printable ASCII from space to tilde, 95 characters, followed by the ten extra ones.
        for (char16_t c = 0x20; c < 0x7F; ++c)
            result << QString(QChar(c));
        result << QStringLiteral("ä") << QStringLiteral("ö") << QStringLiteral("ü") << QStringLiteral("ß")
               << QStringLiteral("Ä") << QStringLiteral("€") << QStringLiteral("é") << QStringLiteral("😀")
               << QStringLiteral("Ω") << QStringLiteral("日");
        return result;
    }();
    return characters;
}

// `length` counts picks, not code units: three picks from fieldCharacters can give three code
// units or more than a dozen.
QString randomText(Random &random, const QStringList &characters, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += pick(random, characters);
    return text;
}

// Text of about 1 KB in words, so that the editor can wrap it.
QString kilobyteText(Random &random)
{
    QString text;
    // Each word is 1 to 9 picks plus a space, and the loop stops only once 1024 code units are
    // reached. The text therefore ends a little past 1024 and always ends with a space.
    while (text.size() < 1024)
        text += randomText(random, fieldCharacters(), uniform(random, 1, 9)) + u' ';
    return text;
}

// A megabyte of lines, as another program's text would come.
const QString &megabyteOfLines()
{
    static const QString text = [] {
        QString result;
        // Lines are numbered from 0, and each one ends in CR LF. The loop stops at the first line
        // that takes the text to 1,000,000 code units or more.
        for (int line = 0; result.size() < 1'000'000; ++line)
            result += QStringLiteral("Zeile %1: Grüße aus dem Tastenbrett.\r\n").arg(line);
        return result;
    }();
    return text;
}

Action fieldTextAction(Random &random)
{
    Action action;
    action.kind = Action::Kind::Reassign;
    // Ten equal outcomes. Cases 2 to 4 make "several characters" three times as likely as any
    // other case, and 9 falls to the RTF default.
    switch (uniform(random, 0, 9)) {
    case 0:
        action.what = QStringLiteral("empty");
        break;
    case 1:
        action.what = QStringLiteral("list entry");
        // The same character that PickEntry with this code would put in the field.
        action.text = listEntry(uniform(random, 0, 255));
        break;
    case 2:
    case 3:
    case 4:
        action.what = QStringLiteral("several characters");
        action.text = randomText(random, fieldCharacters(), uniform(random, 2, 8));
        break;
    case 5:
        action.what = QStringLiteral("1 KB");
        action.text = kilobyteText(random);
        break;
    case 6: {
        action.what = QStringLiteral("control characters");
        // One to four characters from U+0001 to U+001F. NUL never appears here, because case 7
        // covers it.
        for (int i = uniform(random, 1, 4); i > 0; --i)
            action.text += QChar(char16_t(uniform(random, 1, 0x1F)));
        // The position runs from 0 to the length inclusive, so the extra character can also land
        // at either end.
        action.text.insert(uniform(random, 0, int(action.text.size())), pick(random, fieldCharacters()));
        break;
    }
    case 7:
        action.what = QStringLiteral("NUL");
        // Either a lone NUL or a NUL between two letters.
        action.text =
            uniform(random, 0, 1) ? QString(QChar(u'\0')) : QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
        break;
    case 8: {
        action.what = QStringLiteral("lone surrogate");
        // Either a lone high half or a lone low half. It is inserted at a drawn position among
        // zero to two picked characters, so the position can fall between the halves of a picked
        // pair.
        const char16_t lone = uniform(random, 0, 1) ? char16_t(0xD83D) : char16_t(0xDE00);
        action.text = randomText(random, fieldCharacters(), uniform(random, 0, 2));
        action.text.insert(uniform(random, 0, int(action.text.size())), QChar(lone));
        break;
    }
    default: {
        // The sample's RTF goes into the field verbatim, and `what` carries its name for the
        // replay.
        const RtfSample &sample = pick(random, rtfSamples());
        action.what = QStringLiteral("RTF: ") + QLatin1String(sample.name);
        action.text = sample.rtf;
        break;
    }
    }
    // A text that merely begins like an RTF document is not one of the pool's documents.
    if (!action.what.startsWith(u"RTF") && isRtfDocument(action.text))
        action.text.prepend(u'x');
    return action;
}

Action clipboardAction(Random &random)
{
    Action action;
    action.kind = Action::Kind::OtherProgramCopies;
    // Twenty equal outcomes. The default covers 12 to 19, so eight in twenty are random
    // characters.
    switch (uniform(random, 0, 19)) {
    case 0:
        action.what = QStringLiteral("nothing");
        // No text and no RTF: describe reports this as an emptied clipboard.
        action.hasText = false;
        break;
    case 1:
        // `hasText` stays true with an empty text, which is a different case from "nothing".
        action.what = QStringLiteral("empty text");
        break;
    case 2:
    case 3:
        action.what = QStringLiteral("text with CR LF");
        action.text = QStringLiteral("eins\r\nzwei\r\n");
        break;
    case 4:
        action.what = QStringLiteral("CR alone");
        action.text = QStringLiteral("eins\rzwei\r");
        break;
    case 5:
        action.what = QStringLiteral("NUL");
        action.text =
            uniform(random, 0, 1) ? QString(QChar(u'\0')) : QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
        break;
    case 6:
    case 7:
        action.what = QStringLiteral("emoji");
        action.text = QStringLiteral("😀🎹");
        break;
    case 8:
        action.what = QStringLiteral("lone surrogates");
        // A lone high half and a lone low half, kept apart by 'y' so they never form a pair.
        action.text = QStringLiteral("x") + QChar(char16_t(0xD800)) + u'y' + QChar(char16_t(0xDC00));
        break;
    case 9:
    case 10:
        action.what = QStringLiteral("RTF only");
        // With `hasText` false and `rtf` set, only the RTF bytes are offered.
        action.hasText = false;
        action.rtf = "{\\rtf1 {\\b nur RTF}}";
        break;
    case 11:
        action.what = QStringLiteral("1 MB");
        action.text = megabyteOfLines();
        break;
    default:
        action.what = QStringLiteral("several characters");
        action.text = randomText(random, fieldCharacters(), uniform(random, 1, 12));
        break;
    }
    return action;
}

// One key and its modifiers, as a row of caretKeys.
struct EditorKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const std::vector<EditorKey> &caretKeys()
{
    // Nine combinations: single steps, jumps to the start or end (with and without Shift to extend
    // the selection), and Ctrl+A.
    static const std::vector<EditorKey> keys = {
        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_A, Qt::ControlModifier},
    };
    return keys;
}

Action editorKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Action action;
    action.kind = Action::Kind::EditorKey;
    // The key is kept in `number` and the modifiers as a plain int. describe joins them back into
    // a QKeyCombination.
    action.number = key;
    action.modifiers = int(modifiers.toInt());
    return action;
}

Action simple(Action::Kind kind)
{
    // All fields other than `kind` keep the defaults from Action.
    Action action;
    action.kind = kind;
    return action;
}

} // namespace

Action randomAction(Random &random, const State &state)
{
    // `weight` is the relative chance. `needsEditor` and `needsSuggestions` leave a choice out
    // while the editor is hidden or suggestions are off.
    struct Choice
    {
        int weight;
        bool needsEditor;
        std::function<Action()> make;
        bool needsSuggestions = false;
    };
    // The choices are built on every call. Their lambdas hold `random` and `state` by reference
    // and run only inside this call. Their order decides which range of drawn numbers each one
    // takes.
    const std::vector<Choice> choices = {
        {30, false,
         [&] {
             Action action = simple(Action::Kind::ClickKey);
             // Any key index from 0 to KeyCount - 1.
             action.number = uniform(random, 0, KeyCount - 1);
             return action;
         }},
        // A key that types a punctuation mark, which a suggestion's space takes before it: often right after a
        // suggestion.
        {state.suggestionSpaceEnd >= 0 ? 60 : 2, false,
         [&] {
             Action action = simple(Action::Kind::ClickKey);
             std::vector<int> marks;
             for (int key = 0; key < KeyCount; ++key) {
                 // The length check stops a two-character label such as ",." from matching as a
                 // substring of the marks.
                 if (state.labels[key].size() == 1 && QStringLiteral(",.!?:;").contains(state.labels[key]))
                     marks.push_back(key);
             }
             // With no key labelled by a mark, any key is clicked.
             action.number = marks.empty() ? uniform(random, 0, KeyCount - 1) : pick(random, marks);
             return action;
         }},
        {6, false,
         [&] {
             return fieldTextAction(random);
         }},
        {3, false,
         [&] {
             Action action = simple(Action::Kind::PickEntry);
             // A code from 0 to 255, the range of listEntry.
             action.number = uniform(random, 0, 255);
             return action;
         }},
        {5, false,
         [&] {
             return simple(Action::Kind::Shift);
         }},
        {3, false,
         [&] {
             return simple(Action::Kind::Return);
         }},
        {5, false,
         [&] {
             return simple(Action::Kind::DeleteKey);
         }},
        {4, false,
         [&] {
             return simple(Action::Kind::Kopieren);
         }},
        {4, false,
         [&] {
             return simple(Action::Kind::Einfuegen);
         }},
        {4, false,
         [&] {
             return clipboardAction(random);
         }},
        {2, false,
         [&] {
             Action action = simple(Action::Kind::ChooseFont);
             // The family and the size, which can be fractional, are drawn from fixed lists.
             action.text =
                 pick(random, QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                          QStringLiteral("Liberation Mono"), QStringLiteral("Gibt Es Nicht")});
             action.size = pick(random, std::vector<double>{6, 9, 12, 14.5, 20, 48, 96});
             return action;
         }},
        {1, false,
         [&] {
             return simple(Action::Kind::CancelFont);
         }},
        {15, true,
         [&] {
             // The editor choices below are drawn only while state.editorShown is true.
             const EditorKey &key = pick(random, caretKeys());
             return editorKey(key.key, key.modifiers);
         }},
        {6, true,
         [&] {
             Action action = simple(Action::Kind::Type);
             action.text = randomText(random, typedCharacters(), uniform(random, 1, 6));
             return action;
         }},
        {4, true,
         [&] {
             return editorKey(Qt::Key_Backspace, Qt::NoModifier);
         }},
        {1, true,
         [&] {
             return editorKey(Qt::Key_Delete, Qt::NoModifier);
         }},
        {1, true,
         [&] {
             return editorKey(Qt::Key_Return, Qt::NoModifier);
         }},
        {1, true,
         [&] {
             return editorKey(Qt::Key_Tab, Qt::NoModifier);
         }},
        {2, true,
         [&] {
             return editorKey(Qt::Key_C, Qt::ControlModifier);
         }},
        {2, true,
         [&] {
             return editorKey(Qt::Key_V, Qt::ControlModifier);
         }},
        {2, true,
         [&] {
             return simple(Action::Kind::CloseEditor);
         }},
        {2, false,
         [&] {
             return simple(Action::Kind::Vorschlaege);
         }},
        // While the strip is there, about as often as a key.
        {25, false,
         [&] {
             Action action = simple(Action::Kind::Suggestion);
             // A slot from 0 to 4. describe shows it counted from 1.
             action.number = uniform(random, 0, 4);
             return action;
         },
         true},
        // Rare, as each writes the document whole, and a restart reads it back too: a few dozen of each in a
        // run of the default length.
        {1, false,
         [&] {
             return simple(Action::Kind::Pause);
         }},
        {1, false,
         [&] {
             return simple(Action::Kind::Restart);
         }},
    };
    // A choice is possible unless it needs the editor and the editor is hidden, or it needs
    // suggestions and they are off.
    const auto possible = [&](const Choice &choice) {
        return (!choice.needsEditor || state.editorShown) && (!choice.needsSuggestions || state.suggestionsOn);
    };
    // Only the weights of possible choices count. With the editor hidden, suggestions off and
    // suggestionSpaceEnd negative, the total is 73: draws 0 to 29 click a key and 30 to 31 click a
    // mark key.
    int total = 0;
    for (const Choice &choice : choices)
        total += possible(choice) ? choice.weight : 0;
    int drawn = uniform(random, 0, total - 1);
    for (const Choice &choice : choices) {
        if (!possible(choice))
            continue;
        // `drawn` shrinks by each weight it passes, so choice k is taken when the draw falls
        // within its share of the running sum.
        if (drawn < choice.weight)
            return choice.make();
        drawn -= choice.weight;
    }
    // Reached only if the loop ends without choosing, which cannot happen while the total is
    // positive.
    return simple(Action::Kind::Shift);
}

QString readable(const QString &text, qsizetype maxShown)
{
    // `maxShown` limits the shown output, not the input. An escape counts as several characters,
    // and a pair added at the limit can push the output one past it.
    QString shown;
    qsizetype i = 0;
    for (; i < text.size() && shown.size() < maxShown; ++i) {
        const QChar c = text[i];
        // A pair is copied whole, with both halves taken in the same step, so the output never
        // shows half a character.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            shown += c;
            shown += text[++i];
        } else if (c == u'\n') {
            shown += QStringLiteral("\\n");
        } else if (c == u'\r') {
            shown += QStringLiteral("\\r");
        } else if (c == u'\t') {
            shown += QStringLiteral("\\t");
        } else if (c == u'"' || c == u'\\') {
            shown += u'\\';
            shown += c;
        } else if (!c.isPrint() || c.isSurrogate()) {
            shown += QStringLiteral("\\u{%1}").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    QString result = u'"' + shown + u'"';
    // The length note is added only when input was left over. It counts the whole text in code
    // units.
    if (i < text.size())
        result += QStringLiteral("… (%1 characters)").arg(text.size());
    return result;
}

QString kindName(Action::Kind kind)
{
    using Kind = Action::Kind;
    // These are short names for the figures: button captions where the action is a click on one,
    // and English words otherwise.
    switch (kind) {
    case Kind::ClickKey:
        return QStringLiteral("key");
    case Kind::Reassign:
        return QStringLiteral("Neu belegen");
    case Kind::PickEntry:
        return QStringLiteral("list entry");
    case Kind::Shift:
        return QStringLiteral("Shift");
    case Kind::Return:
        return QStringLiteral("return");
    case Kind::DeleteKey:
        return QStringLiteral("Rücktaste");
    case Kind::Kopieren:
        return QStringLiteral("Kopieren");
    case Kind::Einfuegen:
        return QStringLiteral("Einfügen");
    case Kind::OtherProgramCopies:
        return QStringLiteral("other program copies");
    case Kind::ChooseFont:
        return QStringLiteral("font chosen");
    case Kind::CancelFont:
        return QStringLiteral("font cancelled");
    case Kind::EditorKey:
        return QStringLiteral("editor key");
    case Kind::Type:
        return QStringLiteral("typing");
    case Kind::CloseEditor:
        return QStringLiteral("close editor");
    case Kind::Vorschlaege:
        return QStringLiteral("Vorschläge");
    case Kind::Suggestion:
        return QStringLiteral("suggestion");
    case Kind::Pause:
        return QStringLiteral("pause");
    case Kind::Restart:
        return QStringLiteral("restart");
    }
    // Returned only for a value outside the enumeration.
    return QString();
}

QString Action::describe() const
{
    // When the action records a `what`, a bracketed note such as " [NUL]" is added. It is used by
    // Reassign and by OtherProgramCopies.
    const QString kindOfText = what.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(what);
    switch (kind) {
    case Kind::ClickKey:
        return QStringLiteral("click key %1").arg(number);
    case Kind::Reassign:
        return QStringLiteral("put %1 into the field, click \"Neu belegen\"%2").arg(readable(text), kindOfText);
    case Kind::PickEntry:
        return QStringLiteral("pick list entry %1 (%2), click \"Neu belegen\"")
            .arg(number)
            .arg(readable(listEntry(number)));
    case Kind::Shift:
        return QStringLiteral("click \"Shift\"");
    case Kind::Return:
        return QStringLiteral("click the return key");
    case Kind::DeleteKey:
        return QStringLiteral("click \"⌫\" (Rücktaste)");
    case Kind::Kopieren:
        return QStringLiteral("click \"Kopieren\"");
    case Kind::Einfuegen:
        return QStringLiteral("click \"Einfügen\"");
    case Kind::OtherProgramCopies:
        // Three clipboard cases, by `hasText` and `rtf`: nothing at all, RTF alone, or text.
        if (!hasText && rtf.isEmpty())
            return QStringLiteral("another program empties the clipboard%1").arg(kindOfText);
        if (!hasText)
            return QStringLiteral("another program copies RTF only: %1").arg(readable(QString::fromLatin1(rtf)));
        return QStringLiteral("another program copies the text %1%2").arg(readable(text), kindOfText);
    case Kind::ChooseFont:
        return QStringLiteral("click \"Schriftart\", choose %1 %2 pt").arg(text).arg(size);
    case Kind::CancelFont:
        return QStringLiteral("click \"Schriftart\", cancel");
    case Kind::EditorKey:
        return QStringLiteral("in the editor press %1")
            .arg(QKeySequence(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(number)))
                     .toString(QKeySequence::PortableText));
    case Kind::Type:
        return QStringLiteral("in the editor type %1").arg(readable(text));
    case Kind::CloseEditor:
        return QStringLiteral("close the editor window");
    case Kind::Vorschlaege:
        return QStringLiteral("click \"Vorschläge\"");
    case Kind::Suggestion:
        // Slots are shown counted from 1. `text` is empty when the clicked slot showed no word.
        return text.isEmpty() ? QStringLiteral("click the empty suggestion %1").arg(number + 1)
                              : QStringLiteral("click suggestion %1, %2").arg(number + 1).arg(readable(text));
    case Kind::Pause:
        return QStringLiteral("pause until the program has written down what changed");
    case Kind::Restart:
        return QStringLiteral("close both windows, which ends the program, and start it again");
    }
    // Returned only for a value outside the enumeration.
    return QString();
}

} // namespace Model
