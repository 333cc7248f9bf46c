// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: writes Windows-1252 as ICU decodes it, one UTF-16 unit for each of the 256 bytes, as the C++
// definition of CodePage's built-in table. The program decodes its start-up code page from that table
// without opening ICU's converter (its alias table and code, about 1 MiB at every start), while ICU stays
// the one source of what each byte means.
//
//   code_page_table OUTPUT.cpp

#include "core/replacement_character.h"

#include <unicode/uclean.h>
#include <unicode/ucnv.h>
#include <unicode/uversion.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace {

// The converter name CodePage opens first for a Windows code page number, so both decode alike.
constexpr const char *ConverterName = "windows-1252";

bool decodeAll(std::array<UChar, 256> &table)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(ConverterName, &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "code_page_table: ICU has no converter %s: %s\n", ConverterName, u_errorName(status));
        return false;
    }
    ucnv_setToUCallBack(converter, substituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
    bool complete = U_SUCCESS(status);
    for (int byte = 0; byte < 256 && complete; ++byte) {
        const char in = static_cast<char>(byte);
        UChar out[4];
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        const int32_t length = ucnv_toUChars(converter, out, 4, &in, 1, &status);
        // The table holds one unit a byte: a code page where that does not hold needs ICU at run time.
        complete = U_SUCCESS(status) && length == 1;
        if (!complete)
            std::fprintf(stderr, "code_page_table: byte 0x%02X of %s is not one UTF-16 unit\n", byte, ConverterName);
        table[static_cast<size_t>(byte)] = out[0];
    }
    ucnv_close(converter);
    return complete;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: code_page_table OUTPUT.cpp\n");
        return 2;
    }
    std::array<UChar, 256> table{};
    const bool decoded = decodeAll(table);
    u_cleanup();
    if (!decoded)
        return 1;

    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Made by tools/code_page_table from ICU " << U_ICU_VERSION << "'s converter \"" << ConverterName
        << "\" while building: do not edit.\n\n"
           "#include \"core/code_page.h\"\n\n"
           "const std::array<char16_t, 256> CodePage::Windows1252Table = {{\n";
    char entry[16];
    for (size_t byte = 0; byte < table.size(); byte += 8) {
        out << "   ";
        for (size_t i = byte; i < byte + 8; ++i) {
            std::snprintf(entry, sizeof entry, " 0x%04X,", static_cast<unsigned>(table[i]));
            out << entry;
        }
        out << '\n';
    }
    out << "}};\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "code_page_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
