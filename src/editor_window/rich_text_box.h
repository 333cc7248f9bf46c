// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor_window/rich_text_surface.h"

#include <QTextEdit>

class LazyDocumentLayout;
class QTextCharFormat;
class QTextCursor;

/// The editor's document surface: a QTextEdit on a layout of our own (LazyDocumentLayout), which shows
/// character and paragraph formats and lays out only what is shown, so huge documents stay fast. It
/// carries out the surface operations on its own caret, so the key window types exactly where the user
/// left the caret; and it shows that caret, and the selection in its usual colour, also while the key
/// window is the active one.
class RichTextBox : public QTextEdit, public RichTextSurface
{
    Q_OBJECT

public:
    explicit RichTextBox(QWidget *parent = nullptr);

    QString text() const override;
    int textLength() const override { return endPosition(); }
    void setSelStart(int position) override;
    void setSelLength(int length) override;
    int selLength() const override;
    void setSelText(const QString &text) override;
    QByteArray selRtf() const override;
    std::unique_ptr<QMimeData> selectionMimeData() const override;
    void setSelRtf(QStringView rtf) override;
    void setSelFont(const QString &family, float points) override;
    void deleteBackward() override;
    void moveCaret(CaretMove move) override;
    int selStart() const override;
    QString textBeforeSelection(int maxLength, bool *reachesParagraphStart) const override;
    QString textAfterSelection(int maxLength, bool *reachesParagraphEnd) const override;
    void replaceAroundSelection(int before, int after, const QString &text) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Pasting and dropping insert plain text only, like "Einfügen"; nothing happens without text. Only
    // text dragged within this program keeps its formats, so moving it does not strip them.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dropEvent(QDropEvent *event) override;
    // Copying and dragging offer the selection as RTF, HTML and plain text, like "Kopieren".
    QMimeData *createMimeDataFromSelection() const override;

private slots:
    void scrollToShow(const QRectF &rect);

private:
    void answerVisibilityRequests();
    int endPosition() const;
    void keepSelectionColoursWhenInactive();
    void paintInactiveCaret();
    void rememberTopOfView();
    void keepTopOfView();
    void replaceSelection(const QString &plainText);
    void mergeSelectionFormat(const QTextCharFormat &format);

    LazyDocumentLayout *m_layout = nullptr;
    // Where the view is in the text: the position of the paragraph at its top, and how many pixels into it. Paragraphs
    // above it may change their height (laid out for the first time, or estimated again after a change
    // of width); the view keeps showing the same text.
    int m_topOfView = 0;
    qreal m_intoTopOfView = 0;
    bool m_dropping = false;
};

/// The format that text inserted at the cursor takes: that of the character just before it, also at
/// the start of a paragraph, where Qt by itself would take the character after the cursor.
QTextCharFormat inheritedCharFormat(const QTextCursor &cursor);
