// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program.h"

#include "key_window/access/access_input.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// Gives back the interface Qt has for the object only when Qt reports it valid, and nullptr
// otherwise. Callers then need just one null check instead of also checking validity.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    return interface && interface->isValid() ? interface : nullptr;
}

// Reads the Name text that a screen reader speaks. An object with no valid interface yields a
// fixed marker instead of an empty string, so a failing QCOMPARE shows plainly that the interface
// was missing.
QString nameOf(QObject *object)
{
    QAccessibleInterface *interface = accessible(object);
    return interface ? interface->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
}

// Works like nameOf but reads the Description text. The marker begins with '<', so every
// startsWith check on a place or prefix fails for an object that has no interface.
QString descriptionOf(QObject *object)
{
    QAccessibleInterface *interface = accessible(object);
    return interface ? interface->text(QAccessible::Description) : QStringLiteral("<no accessible interface>");
}

// Every control below an interface, depth first, as a screen reader walks the tree.
void collectControls(QAccessibleInterface *interface, QList<QAccessibleInterface *> &controls)
{
    // Only these six roles count as controls. Windows, labels and groupings are walked through but
    // never collected, and the expected count in everyControlHasAName depends on exactly this set.
    static const QList<QAccessible::Role> controlRoles{QAccessible::Button,   QAccessible::CheckBox,
                                                       QAccessible::ComboBox, QAccessible::EditableText,
                                                       QAccessible::List,     QAccessible::ScrollBar};
    // An interface is collected before its children, so the list is in pre-order. A combo box
    // comes before its field and its drop-down view, which are controls of their own.
    if (controlRoles.contains(interface->role()))
        controls << interface;
    // The 256 entries of the character list are checked by their own test.
    if (interface->role() == QAccessible::List)
        return;
    // Null children are skipped, so this walk never adds a null pointer. The depth of the
    // recursion follows the depth of the accessibility tree.
    for (int index = 0; index < interface->childCount(); ++index) {
        if (QAccessibleInterface *child = interface->child(index))
            collectControls(child, controls);
    }
}

} // namespace

// Each test slot builds its own Program, so no shift state, pending label or wait time carries
// over from one slot to the next.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs each slot that has a matching _data slot once per row added there, and QFETCH
    // reads the columns by name.
    void keysAreNamedByWhatTheyTypeAndTellTheirPlace_data();
    void keysAreNamedByWhatTheyTypeAndTellTheirPlace();
    void namesFollowReassignmentAndShift_data();
    void namesFollowReassignmentAndShift();
    void functionButtonsListAndEditorSayWhatTheyAre();
    void capitalLettersSayTheyAreCapitals();
    void windowsAreWindowsThatSayWhatTheyAre();
    void spokenTextsHaveNoBracketsColonsOrTypographicQuotes();
    void shiftIsALockKeyThatTellsItsState();
    void reassignButtonTellsWhatIsPending();
    void listEntriesDescribeTheirCharacter_data();
    void listEntriesDescribeTheirCharacter();
    void everyControlHasAName();
    void addedControlsSayWhatTheyAre_data();
    void addedControlsSayWhatTheyAre();
    void dwellAndScanningAreSwitchesThatTellTheirState();
    void waitTimeIsSpokenAndFollowsItsButtons();
};

// The index counts keys from zero across the whole keyboard, while the place counts from one
// within a row. Rows start at indices 0, 12, 24 and 35, so they hold 12, 12, 11 and 16 keys, 51 in
// all. For example, index 21 is 21 − 12 + 1 = Taste 10 of row 2.
void TestAccessibility::keysAreNamedByWhatTheyTypeAndTellTheirPlace_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("place");

    // Letters are named as themselves, but punctuation and symbols are named by German words, as
    // the "+" at index 11 shows.
    QTest::newRow("q, first of row 1") << 0 << QStringLiteral("q") << QStringLiteral("Reihe 1, Taste 1");
    QTest::newRow("+, last of row 1") << 11 << QStringLiteral("Pluszeichen") << QStringLiteral("Reihe 1, Taste 12");
    QTest::newRow("ö in row 2") << 21 << QStringLiteral("ö") << QStringLiteral("Reihe 2, Taste 10");
    QTest::newRow("# in row 2") << 23 << QStringLiteral("Raute") << QStringLiteral("Reihe 2, Taste 12");
    QTest::newRow("< in row 3") << 24 << QStringLiteral("Kleiner-als-Zeichen") << QStringLiteral("Reihe 3, Taste 1");
    QTest::newRow("comma") << 32 << QStringLiteral("Komma") << QStringLiteral("Reihe 3, Taste 9");
    QTest::newRow("full stop") << 33 << QStringLiteral("Punkt") << QStringLiteral("Reihe 3, Taste 10");
    QTest::newRow("-, last of row 3") << 34 << QStringLiteral("Bindestrich") << QStringLiteral("Reihe 3, Taste 11");
    // The keys of row 4 start with no label and are named "leere Taste". Index 50 is 50 − 35 + 1 =
    // Taste 16.
    QTest::newRow("leftmost blank key") << 35 << QStringLiteral("leere Taste") << QStringLiteral("Reihe 4, Taste 1");
    QTest::newRow("second blank key") << 36 << QStringLiteral("leere Taste") << QStringLiteral("Reihe 4, Taste 2");
    QTest::newRow("rightmost blank key") << 50 << QStringLiteral("leere Taste") << QStringLiteral("Reihe 4, Taste 16");
}

// The description must begin with the place followed directly by a semicolon and must mention
// "Schreibmarke" later on. The role must be Button, a plain push button unlike the checkable
// Shift.
void TestAccessibility::keysAreNamedByWhatTheyTypeAndTellTheirPlace()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, place);
    Program program;
    KeyButton *key = program.keys().key(index);
    QCOMPARE(nameOf(key), name);
    const QString description = descriptionOf(key);
    QVERIFY2(description.startsWith(place + u';'), qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("Schreibmarke")), qPrintable(description));
    QCOMPARE(accessible(key)->role(), QAccessible::Button);
}

// Each label is staged through "Neu belegen" and given to key 40. The name is checked before and
// after Shift.
void TestAccessibility::namesFollowReassignmentAndShift_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nameAfterShift");

    QTest::newRow("one character") << QStringLiteral("é") << QStringLiteral("é") << QStringLiteral("É");
    QTest::newRow("a symbol by its German name")
        << QStringLiteral("€") << QStringLiteral("Eurozeichen") << QStringLiteral("Eurozeichen");
    QTest::newRow("a symbol beyond the BMP")
        << QStringLiteral("😀") << QStringLiteral("grinsendes Gesicht") << QStringLiteral("grinsendes Gesicht");
    QTest::newRow("a symbol without a German name keeps its glyph")
        << QStringLiteral("\u2409") << QStringLiteral("\u2409") << QStringLiteral("\u2409");
    QTest::newRow("a comma among letters stays")
        << QStringLiteral("a,b") << QStringLiteral("a,b") << QStringLiteral("A,B");
    // Shift capitalises every letter but leaves ß as it is, so "straße" becomes "STRAßE".
    QTest::newRow("a word") << QStringLiteral("straße") << QStringLiteral("straße") << QStringLiteral("STRAßE");
    QTest::newRow("ampersand is no shortcut marker")
        << QStringLiteral("a&b") << QStringLiteral("a&b") << QStringLiteral("A&B");
    QTest::newRow("space is said in words")
        << QStringLiteral(" ") << QStringLiteral("Leerzeichen") << QStringLiteral("Leerzeichen");
    QTest::newRow("no-break space and tab")
        << QStringLiteral("\u00A0\t") << QStringLiteral("geschütztes Leerzeichen, Tabulator")
        << QStringLiteral("geschütztes Leerzeichen, Tabulator");
    // A CR LF pair counts as one line break, so the four characters of "\r\n\r\n" are spoken as
    // two breaks.
    QTest::newRow("CR LF is one line break")
        << QStringLiteral("\r\n\r\n") << QStringLiteral("Zeilenumbruch, Zeilenumbruch")
        << QStringLiteral("Zeilenumbruch, Zeilenumbruch");
    QTest::newRow("stand-in for NUL keeps its glyph")
        << QStringLiteral("\u2400") << QStringLiteral("\u2400") << QStringLiteral("\u2400");
    QTest::newRow("RTF label by the text it types")
        << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b fett}\\par kursiv\\'e9}")
        << QStringLiteral("fett\nkursivé") << QStringLiteral("fett\nkursivé");
    // An RTF label whose only content is a font table types nothing, so the key keeps the name of
    // a blank key.
    QTest::newRow("RTF label that types nothing") << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}}")
                                                  << QStringLiteral("leere Taste") << QStringLiteral("leere Taste");
    // Names are cut to 100 characters with "…" appended. Shift capitalises only the kept part.
    QTest::newRow("long label by its beginning")
        << QString(40000, u'x') << QString(100, u'x') + QStringLiteral("…") << QString(100, u'X') + QStringLiteral("…");
    // For RTF the cut applies to the text the document types, not to the markup: the 200000 x
    // become 100 x. Shift leaves RTF labels alone, so the shifted name stays lowercase.
    const QString hugeRtf = QStringLiteral("{\\rtf1\\ansi ") + QString(200000, u'x') + QStringLiteral("}");
    QTest::newRow("huge RTF label by the beginning of its text")
        << hugeRtf << QString(100, u'x') + QStringLiteral("…") << QString(100, u'x') + QStringLiteral("…");
    // Ninety-nine x followed by two emoji make 103 UTF-16 units. A cut at 100 would split the
    // first surrogate pair, so the expected name ends after the 99 x instead.
    QTest::newRow("long label not cut inside a surrogate pair")
        << QString(99, u'x') + QStringLiteral("😀😀") << QString(99, u'x') + QStringLiteral("…")
        << QString(99, u'X') + QStringLiteral("…");
}

// Key 40 is a blank key of row 4, where 40 − 35 + 1 gives Taste 6. This matches the place that the
// last check expects.
void TestAccessibility::namesFollowReassignmentAndShift()
{
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(QString, nameAfterShift);
    Program program;
    KeyButton *key = program.keys().key(40);
    program.reassign(label);
    // "Neu belegen" only stages the label, so the key is still named as blank until a click takes
    // the pending label.
    QCOMPARE(nameOf(key), QStringLiteral("leere Taste"));
    program.click(40);
    // The key holds the label exactly as given, including RTF markup and the 40000-character
    // string; only the spoken name is shortened.
    QCOMPARE(key->label(), label);
    QCOMPARE(nameOf(key), name);

    // Shift is clicked twice so the lock ends off again. Key 0 shows that the rest of the keyboard
    // follows the lock both ways.
    program.keys().shiftButton()->click();
    QCOMPARE(nameOf(key), nameAfterShift);
    QCOMPARE(nameOf(program.keys().key(0)), QStringLiteral("Q"));
    program.keys().shiftButton()->click();
    QCOMPARE(nameOf(program.keys().key(0)), QStringLiteral("q"));
    // Only the description's place stays; reassignment changes nothing of it.
    QVERIFY(descriptionOf(key).startsWith(QStringLiteral("Reihe 4, Taste 6;")));
}

// Each function button, the list and the editor are checked by name. The combo box, its line edit
// and its drop-down view share "Zeichen", so the same name is heard whichever part has focus.
void TestAccessibility::functionButtonsListAndEditorSayWhatTheyAre()
{
    Program program;
    Form2 &keys = program.keys();
    QCOMPARE(nameOf(keys.returnButton()), QStringLiteral("Zeilenumbruch"));
    QCOMPARE(nameOf(keys.shiftButton()), QStringLiteral("Shift"));
    QCOMPARE(nameOf(keys.reassignButton()), QStringLiteral("Neu belegen"));
    QCOMPARE(nameOf(keys.fontButton()), QStringLiteral("Schriftart"));
    QCOMPARE(nameOf(keys.pasteButton()), QStringLiteral("Einfügen"));
    QCOMPARE(nameOf(keys.copyButton()), QStringLiteral("Kopieren"));
    QCOMPARE(nameOf(keys.characterList()), QStringLiteral("Zeichen"));
    QCOMPARE(nameOf(keys.characterList()->lineEdit()), QStringLiteral("Zeichen"));
    QCOMPARE(nameOf(keys.characterList()->view()), QStringLiteral("Zeichen"));
    QCOMPARE(nameOf(&program.editor()), QStringLiteral("Textfenster"));
    // Here descriptions are only required to be non-empty. "Neu belegen" is left out of this loop
    // because its description changes with what is pending, which its own test checks.
    for (QWidget *control : {static_cast<QWidget *>(keys.returnButton()), static_cast<QWidget *>(keys.shiftButton()),
                             static_cast<QWidget *>(keys.fontButton()), static_cast<QWidget *>(keys.pasteButton()),
                             static_cast<QWidget *>(keys.copyButton()), static_cast<QWidget *>(keys.characterList()),
                             static_cast<QWidget *>(&program.editor())})
        QVERIFY2(!descriptionOf(control).isEmpty(), qPrintable(control->objectName()));
    // The arrow stays on the key for those who see it.
    QCOMPARE(keys.returnButton()->text().size(), 1);
}

// Index 31 is Taste 8 of row 3 (31 − 24 + 1). With Shift on, a single capital letter gets
// "Großbuchstabe, " before its place.
void TestAccessibility::capitalLettersSayTheyAreCapitals()
{
    Program program;
    KeyButton *m = program.keys().key(31);
    KeyButton *plus = program.keys().key(11);
    const QString place = QStringLiteral("Reihe 3, Taste 8;");
    QVERIFY2(descriptionOf(m).startsWith(place), qPrintable(descriptionOf(m)));
    program.keys().shiftButton()->click();
    QCOMPARE(nameOf(m), QStringLiteral("M"));
    QVERIFY2(descriptionOf(m).startsWith(QStringLiteral("Großbuchstabe, ") + place), qPrintable(descriptionOf(m)));
    // Shift leaves "+" as it is, and it is no letter.
    QVERIFY2(descriptionOf(plus).startsWith(QStringLiteral("Reihe 1, Taste 12;")), qPrintable(descriptionOf(plus)));
    program.keys().shiftButton()->click();
    QVERIFY2(descriptionOf(m).startsWith(place), qPrintable(descriptionOf(m)));

    // A capital given by reassignment, and a word in capitals, which is no letter.
    program.reassign(QStringLiteral("Ä"));
    // Key 35 is the leftmost blank key. With Shift off, the reassigned "Ä" still gets the capital
    // prefix, so the prefix follows the label, not the lock.
    program.click(35);
    QVERIFY2(descriptionOf(program.keys().key(35)).startsWith(QStringLiteral("Großbuchstabe, Reihe 4, Taste 1;")),
             qPrintable(descriptionOf(program.keys().key(35))));
    // "ÄB" has two characters, which makes it a word rather than a letter, so it gets no prefix
    // even though both letters are capitals.
    program.reassign(QStringLiteral("ÄB"));
    program.click(35);
    QVERIFY2(descriptionOf(program.keys().key(35)).startsWith(QStringLiteral("Reihe 4, Taste 1;")),
             qPrintable(descriptionOf(program.keys().key(35))));
}

// Both top-level widgets must report the Window role. Their names are the window titles, and the
// first words of each description tell what the window is.
void TestAccessibility::windowsAreWindowsThatSayWhatTheyAre()
{
    Program program;
    QAccessibleInterface *keyWindow = accessible(&program.keys());
    QAccessibleInterface *editorWindow = accessible(&program.form1());
    QVERIFY(keyWindow && editorWindow);
    QCOMPARE(keyWindow->role(), QAccessible::Window);
    QCOMPARE(editorWindow->role(), QAccessible::Window);
    // The titles stay; the descriptions tell a listener what the windows are.
    QCOMPARE(keyWindow->text(QAccessible::Name), QStringLiteral("Tastatur"));
    QCOMPARE(editorWindow->text(QAccessible::Name), QStringLiteral("Form1"));
    QVERIFY2(keyWindow->text(QAccessible::Description).startsWith(QStringLiteral("Bildschirmtastatur, ")),
             qPrintable(keyWindow->text(QAccessible::Description)));
    QVERIFY2(editorWindow->text(QAccessible::Description).startsWith(QStringLiteral("Textfenster, ")),
             qPrintable(editorWindow->text(QAccessible::Description)));
    // The controls inside are not windows.
    QCOMPARE(accessible(program.keys().key(0))->role(), QAccessible::Button);
}

// Every window, every collected control and every entry of the character list is gathered. Each
// Name and Description is then searched for the characters matched below.
void TestAccessibility::spokenTextsHaveNoBracketsColonsOrTypographicQuotes()
{
    Program program;
    // A pending "é" is staged first, so the description of "Neu belegen" in its pending form is
    // among the texts checked.
    program.reassign(QStringLiteral("é"));
    QList<QAccessibleInterface *> spoken{accessible(&program.keys()), accessible(&program.form1())};
    collectControls(accessible(&program.keys()), spoken);
    collectControls(accessible(&program.form1()), spoken);
    QAbstractItemView *view = program.keys().characterList()->view();
    // Entries are reached as cells of column 0 through the list's table interface, because
    // collectControls stops at the List role.
    for (int row = 0; row < view->model()->rowCount(); ++row)
        spoken << accessible(view)->tableInterface()->cellAt(row, 0);
    // The class covers round and square brackets, the colon, and the low, high and angle quotation
    // marks. Plain ASCII quotes are not in it.
    static const QRegularExpression unspoken(QStringLiteral("[()\\[\\]„“”«»:]"));
    for (QAccessibleInterface *interface : std::as_const(spoken)) {
        // A null interface, for example from cellAt, fails here before its texts are read.
        QVERIFY(interface);
        for (const QAccessible::Text text : {QAccessible::Name, QAccessible::Description}) {
            const QString said = interface->text(text);
            QVERIFY2(!said.contains(unspoken), qPrintable(said));
        }
    }
}

// Shift must report itself as checkable, and its checked state must follow shiftState: 1 with the
// lock on, 0 with it off. Its visible text stays "Shift" either way.
void TestAccessibility::shiftIsALockKeyThatTellsItsState()
{
    Program program;
    QPushButton *shift = program.keys().shiftButton();
    QAccessibleInterface *interface = accessible(shift);
    QVERIFY(interface);
    QVERIFY(interface->state().checkable);
    QVERIFY(!interface->state().checked);
    shift->click();
    QCOMPARE(program.keys().shiftState(), qint16(1));
    QVERIFY(interface->state().checked);
    QCOMPARE(shift->text(), QStringLiteral("Shift"));
    shift->click();
    QCOMPARE(program.keys().shiftState(), qint16(0));
    QVERIFY(!interface->state().checked);

    // A screen reader toggles the lock key through its action; the keys follow as on a click.
    QAccessibleActionInterface *actions = interface->actionInterface();
    // The toggle action must be offered, because this is how a screen reader operates a checkable
    // button.
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    // The action may take effect through the event loop, so QTRY_VERIFY polls the state. Key 0
    // turning to "Q" then shows the action went the same way as a click.
    QTRY_VERIFY(interface->state().checked);
    QCOMPARE(program.keys().shiftState(), qint16(1));
    QCOMPARE(program.keys().key(0)->label(), QStringLiteral("Q"));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(!interface->state().checked);
    QCOMPARE(program.keys().shiftState(), qint16(0));
    QCOMPARE(program.keys().key(0)->label(), QStringLiteral("q"));
}

// With nothing pending, the description opens with "Nichts vorgemerkt". The full text is kept to
// compare against later.
void TestAccessibility::reassignButtonTellsWhatIsPending()
{
    Program program;
    QPushButton *reassign = program.keys().reassignButton();
    const QString nothingPending = descriptionOf(reassign);
    QVERIFY2(nothingPending.startsWith(QStringLiteral("Nichts vorgemerkt")), qPrintable(nothingPending));

    // Each call replaces the pending label. The description speaks it as key names do: the typed
    // text of an RTF label, and words for space and comma.
    program.reassign(QStringLiteral("é"));
    QVERIFY2(descriptionOf(reassign).startsWith(QStringLiteral("Vorgemerkt ist é.")),
             qPrintable(descriptionOf(reassign)));
    program.reassign(QStringLiteral("{\\rtf1\\ansi {\\b fett}}"));
    QVERIFY2(descriptionOf(reassign).startsWith(QStringLiteral("Vorgemerkt ist fett.")),
             qPrintable(descriptionOf(reassign)));
    program.reassign(QStringLiteral(" "));
    QVERIFY2(descriptionOf(reassign).startsWith(QStringLiteral("Vorgemerkt ist Leerzeichen.")),
             qPrintable(descriptionOf(reassign)));
    program.reassign(QStringLiteral(","));
    QVERIFY2(descriptionOf(reassign).startsWith(QStringLiteral("Vorgemerkt ist Komma.")),
             qPrintable(descriptionOf(reassign)));

    // The click that takes the pending label ends it.
    program.click(3);
    // After the click that takes the label, the whole description must equal the starting one, not
    // just its opening.
    QCOMPARE(descriptionOf(reassign), nothingPending);
    // So does "Neu belegen" with an empty field.
    program.reassign(QStringLiteral("x"));
    // Giving an empty field to "Neu belegen" clears what is pending instead of staging an empty
    // label.
    program.reassign(QString());
    QCOMPARE(descriptionOf(reassign), nothingPending);
}

// The code is both the list row and the Windows-1252 byte value. Descriptions give it in decimal
// and then in uppercase hexadecimal padded to two digits, so 9 reads "hexadezimal 09".
void TestAccessibility::listEntriesDescribeTheirCharacter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("y diaeresis") << 0xFF << QStringLiteral("ÿ")
                                 << QStringLiteral("Zeichencode 255, hexadezimal FF, y mit Trema");
    QTest::newRow("capital y diaeresis") << 0x9F << QStringLiteral("Ÿ")
                                         << QStringLiteral(
                                                "Zeichencode 159, hexadezimal 9F, Großbuchstabe Y mit Trema");
    QTest::newRow("e acute") << 0xE9 << QStringLiteral("é")
                             << QStringLiteral("Zeichencode 233, hexadezimal E9, e mit Akut");
    QTest::newRow("letter") << 0x61 << QStringLiteral("a") << QStringLiteral("Zeichencode 97, hexadezimal 61, a");
    QTest::newRow("comma") << 0x2C << QStringLiteral("Komma")
                           << QStringLiteral("Zeichencode 44, hexadezimal 2C, Komma");
    QTest::newRow("euro") << 0x80 << QStringLiteral("Eurozeichen")
                          << QStringLiteral("Zeichencode 128, hexadezimal 80, Eurozeichen");
    QTest::newRow("low double quote") << 0x84 << QStringLiteral("öffnendes doppeltes Anführungszeichen unten")
                                      << QStringLiteral("Zeichencode 132, hexadezimal 84, öffnendes doppeltes "
                                                        "Anführungszeichen unten");
    QTest::newRow("space") << 0x20 << QStringLiteral("Leerzeichen")
                           << QStringLiteral("Zeichencode 32, hexadezimal 20, Leerzeichen");
    QTest::newRow("no-break space") << 0xA0 << QStringLiteral("geschütztes Leerzeichen")
                                    << QStringLiteral("Zeichencode 160, hexadezimal A0, geschütztes Leerzeichen");
    QTest::newRow("soft hyphen") << 0xAD << QStringLiteral("bedingter Trennstrich")
                                 << QStringLiteral("Zeichencode 173, hexadezimal AD, bedingter Trennstrich");
    QTest::newRow("tab, shown by its stand-in")
        << 0x09 << QStringLiteral("\u2409")
        << QStringLiteral("Zeichencode 9, hexadezimal 09, Steuerzeichen, gewählt wird sein Sinnbild");
    QTest::newRow("undefined 0x81")
        << 0x81 << QStringLiteral("Ersatzzeichen")
        << QStringLiteral("Zeichencode 129, hexadezimal 81, in Windows-1252 nicht belegt, gewählt wird das "
                          "Ersatzzeichen");
}

// The model index is built with row equal to code. The accessible cell and the model's tooltip
// must carry the same description, so mouse and screen-reader users read one text.
void TestAccessibility::listEntriesDescribeTheirCharacter()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QString, description);
    Program program;
    QAbstractItemView *view = program.keys().characterList()->view();
    const QModelIndex index = view->model()->index(code, 0);
    // What a screen reader reads on the entry, through the list's own accessible interface.
    QAccessibleInterface *list = accessible(view);
    QVERIFY(list && list->tableInterface());
    QAccessibleInterface *entry = list->tableInterface()->cellAt(index.row(), index.column());
    QVERIFY(entry);
    QCOMPARE(entry->text(QAccessible::Name), name);
    QCOMPARE(entry->text(QAccessible::Description), description);
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), description);
}

// A key is reassigned and Shift is left on before counting, so names are checked in a changed
// state, not only at start.
void TestAccessibility::everyControlHasAName()
{
    Program program;
    program.reassign(QStringLiteral("é"));
    program.click(35);
    program.keys().shiftButton()->click();

    QList<QAccessibleInterface *> controls;
    collectControls(accessible(&program.keys()), controls);
    collectControls(accessible(&program.form1()), controls);
    // 51 keys, six buttons, the list with its field and drop-down, the editor and its two scroll bars;
    // 51 keys, six buttons, the list with its field and drop-down, the editor and its two scroll bars;
    // the delete key, "Vorschläge", "Verweilen", "Abtasten", and "−" and "+" of the wait time (the
    // suggestion strip exists only while "Vorschläge" is on).
    QCOMPARE(controls.size(), 51 + 6 + 3 + 1 + 2 + 6);
    // Names are trimmed, so a name made only of spaces fails too. The control's objectName is
    // printed to identify it on failure.
    for (QAccessibleInterface *control : std::as_const(controls)) {
        const QString name = control->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->object()->objectName()));
    }
}

// Controls are looked up by objectName under the key window. Only a fragment of each description
// is fixed, matched with contains. Both wait-time buttons mention the starting 1,0 Sekunden.
void TestAccessibility::addedControlsSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("descriptionPart");

    QTest::newRow("delete key") << "deleteKey" << QStringLiteral("Rücktaste") << QAccessible::Button
                                << QStringLiteral("Zeichen vor der Schreibmarke");
    QTest::newRow("Verweilen") << "dwellButton" << QStringLiteral("Verweilen") << QAccessible::CheckBox
                               << QStringLiteral("Mauszeiger");
    QTest::newRow("Abtasten") << "scanButton" << QStringLiteral("Abtasten") << QAccessible::CheckBox
                              << QStringLiteral("Leertaste");
    QTest::newRow("minus") << "shorterButton" << QStringLiteral("Kürzer warten") << QAccessible::Button
                           << QStringLiteral("1,0 Sekunden");
    QTest::newRow("plus") << "longerButton" << QStringLiteral("Länger warten") << QAccessible::Button
                          << QStringLiteral("1,0 Sekunden");
}

void TestAccessibility::addedControlsSayWhatTheyAre()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, descriptionPart);
    Program program;
    // QObject::findChild searches all descendants, so the control may sit at any depth under the
    // key window.
    auto *widget = program.keys().findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(nameOf(widget), name);
    QCOMPARE(accessible(widget)->role(), role);
    QVERIFY2(descriptionOf(widget).contains(descriptionPart), qPrintable(descriptionOf(widget)));
}

// Each switch starts off, is turned on by the toggle action, then off again. The wait-time button
// "−" shows only while the switch under test is on.
void TestAccessibility::dwellAndScanningAreSwitchesThatTellTheirState()
{
    Program program;
    AccessInput &access = program.keys().access();
    for (QPushButton *button : {access.dwellButton(), access.scanButton()}) {
        QAccessibleInterface *interface = accessible(button);
        QVERIFY(interface->state().checkable);
        QVERIFY(!interface->state().checked);
        // A screen reader turns it on through its action, as a click would.
        interface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(interface->state().checked);
        QVERIFY(access.shorterButton()->isVisible());
        interface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(!interface->state().checked);
        QVERIFY(!access.shorterButton()->isVisible());
    }
}

// The wait starts at 1,0 s and each "+" adds 0,25 s. Ten more clicks would reach 1,25 + 10 × 0,25
// = 3,75, yet it stops at 3,0, "die längste". Twenty "−" clicks from 3,0 would reach −2,0, yet it
// stops at 0,5. Numbers use the German decimal comma.
void TestAccessibility::waitTimeIsSpokenAndFollowsItsButtons()
{
    Program program;
    AccessInput &access = program.keys().access();
    QCOMPARE(nameOf(access.waitTimeLabel()), QStringLiteral("Wartezeit 1,0 Sekunden"));
    access.longerButton()->click();
    QCOMPARE(nameOf(access.waitTimeLabel()), QStringLiteral("Wartezeit 1,25 Sekunden"));
    QVERIFY(descriptionOf(access.longerButton()).contains(QStringLiteral("1,25 Sekunden")));
    for (int step = 0; step < 10; ++step)
        access.longerButton()->click();
    QVERIFY2(descriptionOf(access.longerButton()).endsWith(QStringLiteral("3,0 Sekunden, die längste")),
             qPrintable(descriptionOf(access.longerButton())));
    for (int step = 0; step < 20; ++step)
        access.shorterButton()->click();
    QVERIFY2(descriptionOf(access.shorterButton()).endsWith(QStringLiteral("0,5 Sekunden, die kürzeste")),
             qPrintable(descriptionOf(access.shorterButton())));
}

// QTEST_MAIN creates the application object that widgets need and runs every private slot. The moc
// include is needed because this Q_OBJECT class is declared in the .cpp.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
