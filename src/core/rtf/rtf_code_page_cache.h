// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>

#include <map>
#include <memory>

class CodePage;

namespace Rtf {

/// The code pages one document uses, each opened once. A document may name any number; ICU knows a few
/// hundred, and every number it does not know is remembered and decoded as Windows-1252.
class CodePageCache
{
public:
    CodePageCache();
    ~CodePageCache();
    CodePageCache(const CodePageCache &) = delete;
    CodePageCache &operator=(const CodePageCache &) = delete;

    CodePage &codePage(int number);

private:
    std::map<int, std::unique_ptr<CodePage>> m_codePages;
    QSet<int> m_unknown;
};

} // namespace Rtf
