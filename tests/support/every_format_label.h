// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// A key label that is an RTF document using every character format the program keeps, each control word on a
/// run of its own, in a font and size the label states. Its last run has formats the editor only carries.
inline QString everyFormatLabel()
{
    return QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red0\\green255\\blue0;}\\f0\\fs24 "
        "H{\\sub 2}O x{\\super 3} {\\up6 up} {\\dn4 down} {\\super\\nosupersub back}\\par "
        "{\\highlight2 highlighted} {\\chcbpat3 shaded} {\\cb1 background} {\\caps capitals} {\\scaps Small "
        "Capitals}\\par "
        "{\\ul ul} {\\uld uld} {\\uldash uldash} {\\uldashd uldashd} {\\uldashdd uldashdd} {\\ulwave ulwave} "
        "{\\uldb uldb} {\\ulth ulth} {\\ulw ulw words} {\\ulthd ulthd} {\\ulthdash ulthdash} {\\ulthdashd ulthdashd} "
        "{\\ulthdashdd ulthdashdd} {\\ulldash ulldash} {\\ulthldash ulthldash} {\\ulhwave ulhwave} "
        "{\\ululdbwave ululdbwave} {\\ul\\ulnone none}\\par "
        "{\\strike strike} {\\striked1 striked} {\\expndtw40 wide} {\\expndtw-20 narrow}\\par "
        "\\sub\\dn2\\uldb\\striked1\\scaps\\highlight2\\chcbpat3\\expndtw20 end}");
}

/// A key label that is an RTF document using every paragraph format the program keeps, a paragraph for each
/// and one with all of them; the last paragraph has no paragraph mark of its own.
inline QString everyParagraphFormatLabel()
{
    return QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}}\\f0\\fs24 "
        "\\pard plain\\par "
        "\\pard\\qc centred\\par "
        "\\pard\\qr right\\par "
        "\\pard\\qj justified, long enough to take more than one line of the editor, so that the spaces "
        "between its words grow to fill the line\\par "
        "\\pard\\li720\\ri360 indented on both sides\\par "
        "\\pard\\fi360 first line indented\\par "
        "\\pard\\li720\\fi-360 hanging indent\\par "
        "\\pard\\sb240\\sa120 space before and after\\par "
        "\\pard\\sl360\\slmult1 one and a half lines\\par "
        "\\pard\\sl-300\\slmult0 exactly 15 pt\\par "
        "\\pard\\sl400\\slmult0 at least 20 pt\\par "
        "\\pard\\qc\\li300\\ri300\\fi200\\sb100\\sa100\\sl480\\slmult1 everything at once}");
}
