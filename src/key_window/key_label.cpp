// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/key_label.h"

#include "core/case_mapping.h"
#include "core/rtf/rtf_reader.h"
#include "editor_window/rich_text_surface.h"

// Whether the text is an RTF document is decided once, from the moved-in text; nothing changes
// m_text afterwards, so isRtf() always matches text().
KeyLabel::KeyLabel(QString text)
    : m_text(std::move(text))
    , m_rtf(Rtf::isRtfDocument(m_text))
{}

void KeyLabel::typeInto(RichTextSurface &document) const
{
    if (m_rtf)
        document.setSelRtf(m_text);
    else
        document.setSelText(m_text);
}

KeyLabel KeyLabel::toUpper() const
{
    // The mapped text goes through the constructor again, so its RTF check is made anew.
    return m_rtf ? *this : KeyLabel(CaseMapping::toUpper(m_text));
}

KeyLabel KeyLabel::toLower() const
{
    return m_rtf ? *this : KeyLabel(CaseMapping::toLower(m_text));
}
