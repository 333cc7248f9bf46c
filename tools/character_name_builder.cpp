// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: reads the German text-to-speech names of single characters from CLDR's annotations
// (Debian's unicode-cldr-core: common/annotations/de.xml, then common/annotationsDerived/de.xml) and
// writes them as a C++ table for src/core: code points in rising order, the end of each name in one
// block of UTF-8 text. Where two files name a character, the first one read wins. Sequences of several
// code points (flags, emoji with skin tones) are left out: a key or list entry names one character.
//
//   character_name_builder OUTPUT.cpp ANNOTATIONS.xml...

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// A synthesiser reads brackets, colons and typographic quotes out as words or pauses; plain words do
// the same job: "Person: Bart" becomes "Person, Bart", "Herz (Organ)" "Herz, Organ", "Polizist(in)"
// "Polizistin", "Symbol „Baby“" "Symbol Baby".
QString plainWords(QString name)
{
    name.replace(QStringLiteral(": "), QStringLiteral(", "));
    name.replace(QStringLiteral(" ("), QStringLiteral(", "));
    static const QRegularExpression marks(QStringLiteral("[()\\[\\]„“”‚‘’«»]"));
    name.remove(marks);
    return name.simplified();
}

bool readNames(const QString &path, QMap<char32_t, QString> &names)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "character_name_builder: cannot read %s\n", qPrintable(path));
        return false;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"annotation")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (attributes.value(QLatin1String("type")) != u"tts")
            continue;
        const QList<uint> codePoints = attributes.value(QLatin1String("cp")).toString().toUcs4();
        const QString name = plainWords(xml.readElementText());
        if (codePoints.size() == 1 && !name.isEmpty() && !names.contains(codePoints[0]))
            names.insert(codePoints[0], name);
    }
    if (xml.hasError()) {
        std::fprintf(stderr, "character_name_builder: %s, line %lld: %s\n", qPrintable(path),
                     static_cast<long long>(xml.lineNumber()), qPrintable(xml.errorString()));
        return false;
    }
    return true;
}

// Only ASCII in the output, non-ASCII bytes as octal escapes: every compiler reads that the same way, and
// an octal escape, unlike a hexadecimal one, never takes a following letter into it.
QByteArray cString(const QByteArray &utf8)
{
    QByteArray result("\"");
    for (const char byte : utf8) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x80 || byte == '"' || byte == '\\' || byte == '?')
            result += '\\' + QByteArray::number(code, 8).rightJustified(3, '0');
        else
            result += byte;
    }
    return result + '"';
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: character_name_builder OUTPUT.cpp ANNOTATIONS.xml...\n");
        return 2;
    }
    QMap<char32_t, QString> names;
    for (int index = 2; index < argc; ++index) {
        if (!readNames(QString::fromLocal8Bit(argv[index]), names))
            return 1;
    }
    if (names.isEmpty()) {
        std::fprintf(stderr, "character_name_builder: no names found\n");
        return 1;
    }

    QByteArray codePoints;
    QByteArray ends;
    QByteArray text;
    qsizetype end = 0;
    for (auto name = names.cbegin(); name != names.cend(); ++name) {
        const QByteArray utf8 = name.value().toUtf8();
        end += utf8.size();
        codePoints += "    0x" + QByteArray::number(name.key(), 16) + ",\n";
        ends += "    " + QByteArray::number(end) + ",\n";
        text += "    " + cString(utf8) + "\n";
    }
    QByteArray source;
    source += "// Made by tools/character_name_builder from CLDR's German annotations; do not edit.\n\n"
              "#include \"core/cldr_name_table.h\"\n\n"
              "#include <iterator>\n\n"
              "namespace {\n\n"
              "constexpr char32_t codePoints[] = {\n" +
              codePoints + "};\n\nconstexpr std::uint32_t ends[] = {\n" + ends + "};\n\nconstexpr char text[] =\n" +
              text +
              "    ;\n\n"
              "static_assert(std::size(codePoints) == std::size(ends));\n\n"
              "} // namespace\n\n"
              "const CldrNameTable cldrGermanNames{codePoints, ends, text, std::size(codePoints)};\n";

    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(source) != source.size()) {
        std::fprintf(stderr, "character_name_builder: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
