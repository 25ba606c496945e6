// The Windows-1252 codec at the file borders.
#include "Cp1252.h"
#include "platform/QtPrint.h"

#include <gtest/gtest.h>

using platform::fromCp1252;
using platform::toCp1252;

TEST(Cp1252, HighRangeMapsToTheWindowsCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {
        {0x80, u'€'}, {0x82, u'‚'}, {0x83, u'ƒ'}, {0x84, u'„'}, {0x85, u'…'}, {0x86, u'†'},
        {0x87, u'‡'}, {0x88, u'ˆ'}, {0x89, u'‰'}, {0x8A, u'Š'}, {0x8B, u'‹'}, {0x8C, u'Œ'},
        {0x8E, u'Ž'}, {0x91, u'‘'}, {0x92, u'’'}, {0x93, u'“'}, {0x94, u'”'}, {0x95, u'•'},
        {0x96, u'–'}, {0x97, u'—'}, {0x98, u'˜'}, {0x99, u'™'}, {0x9A, u'š'}, {0x9B, u'›'},
        {0x9C, u'œ'}, {0x9E, u'ž'}, {0x9F, u'Ÿ'},
        // Undefined in the code page: kept as the control character of that number.
        {0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x8F}, {0x90, 0x90}, {0x9D, 0x9D},
        // Latin-1 range and ASCII are the same numbers.
        {0xA0, 0xA0}, {0xC3, u'Ã'}, {0xE7, u'ç'}, {0xFF, u'ÿ'}, {0x41, u'A'}, {0x00, 0x00},
    };
    for (const Case &c : cases) {
        const char b = char(c.byte);
        EXPECT_EQ(fromCp1252(QByteArrayView(&b, 1)), QString(QChar(c.character))) << int(c.byte);
        EXPECT_EQ(toCp1252(QString(QChar(c.character))), QByteArray(1, b)) << int(c.byte);
    }
}

TEST(Cp1252, EveryByteReadsBackUnchanged)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = fromCp1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
}

TEST(Cp1252, CharactersOutsideBecomeQuestionMarks)
{
    // Greek, a C1 control that Windows-1252 assigns elsewhere, Cyrillic, a
    // character outside the basic plane (one mark, not two).
    EXPECT_EQ(toCp1252(u"aΩb"), QByteArray("a?b"));
    EXPECT_EQ(toCp1252(QString(QChar(0x80))), QByteArray("?"));
    EXPECT_EQ(toCp1252(u"Жx"), QByteArray("?x"));
    EXPECT_EQ(toCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

TEST(Cp1252, PortugueseTextIsOneBytePerCharacter)
{
    const QString text = QStringLiteral("Versão – AÇÃO “São João” 12,50 €");
    const QByteArray bytes = toCp1252(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(bytes.mid(0, 7), QByteArray("Vers\xE3o "));
    EXPECT_EQ(fromCp1252(bytes), text);
}
