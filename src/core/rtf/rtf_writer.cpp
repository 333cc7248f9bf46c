// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_writer.h"

#include "core/rtf/rtf_document_writer.h"

#include <QTextBlock>
#include <QTextFragment>

namespace Rtf {

QByteArray writeDocument(const QTextDocument &document, int from, int to)
{
    // The last position holds the document's closing paragraph separator, which is never text.
    const int end = qMax(0, document.characterCount() - 1);
    const int first = qBound(0, qMin(from, to), end);
    const int last = qBound(0, qMax(from, to), end);

    DocumentWriter writer(document.defaultFont());
    if (first == last)
        return writer.finish();

    // Positions are counted along the way: asking a block or a fragment for its position searches the
    // document's tree each time, and a large selection has millions of fragments.
    writer.reserve(last - first);
    const QTextBlock firstBlock = document.findBlock(first);
    int blockStart = firstBlock.position();
    for (QTextBlock block = firstBlock; block.isValid() && blockStart <= last; block = block.next()) {
        if (block != firstBlock)
            writer.writeParagraphBreak();
        writer.writeParagraphStart(block);
        int fragmentStart = blockStart;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int length = fragment.length();
            const int start = qMax(first, fragmentStart);
            const int stop = qMin(last, fragmentStart + length);
            if (start < stop) {
                const QString text = fragment.text();
                writer.writeRun(QStringView(text).sliced(start - fragmentStart, stop - start),
                                writer.propertiesOf(fragment));
            }
            fragmentStart += length;
        }
        blockStart += block.length();
    }
    // Readers take the last paragraph mark as the end of the last paragraph, so an empty last paragraph
    // (a range ending just after a break) needs one of its own.
    writer.writeParagraphBreak();
    return writer.finish();
}

} // namespace Rtf
