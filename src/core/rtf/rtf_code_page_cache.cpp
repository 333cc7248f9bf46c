// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_code_page_cache.h"

#include "core/code_page.h"

namespace Rtf {

CodePageCache::CodePageCache() = default;
CodePageCache::~CodePageCache() = default;

CodePage &CodePageCache::codePage(int number)
{
    // A number that failed to open before goes straight to Windows-1252, with no second attempt.
    if (m_unknown.contains(number))
        number = CodePage::Windows1252;
    const auto found = m_codePages.find(number);
    if (found != m_codePages.end())
        return *found->second;
    auto opened = std::make_unique<CodePage>(number);
    // Windows-1252 is stored even if invalid, which ends the recursion below.
    if (!opened->isValid() && number != CodePage::Windows1252) {
        m_unknown.insert(number);
        return codePage(CodePage::Windows1252);
    }
    // References handed out stay valid for the cache's lifetime, as each CodePage sits on the heap
    // owned by its map entry.
    return *m_codePages.emplace(number, std::move(opened)).first->second;
}

} // namespace Rtf
