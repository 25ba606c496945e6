// A masked date as a user types it: the click that puts the cursor into the
// field lands anywhere (the middle of an empty date, past the digits typed
// so far, on a digit to correct), and the digits typed next fill the date
// from its first empty position unless the click chose a digit typed.
#include "uComponentes.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The point of the edit over its character `posicao`.
QPoint Sobre(const QLineEdit &e, int posicao)
{
    const QFontMetrics fm(e.font());
    const int esquerda = e.contentsRect().left() + e.textMargins().left() + 2;
    return {esquerda + fm.horizontalAdvance(e.displayText().left(posicao)) + fm.averageCharWidth() / 2,
            e.height() / 2};
}

} // namespace

TEST(Mascara, DigitsTypedAfterAClickFillTheDateFromItsFirstEmptyPosition)
{
    const struct {
        const char *caso;
        const char *antes;  // typed before the click, from the start
        int clique;         // the character the click lands on
        const char *depois; // typed after it
        const char *texto;  // what the field then holds
    } casos[] = {
        {"the middle of an empty date", "", 4, "01042026", "01/04/2026"},
        {"the end of an empty date", "", 9, "01042026", "01/04/2026"},
        {"past the day typed", "01", 7, "042026", "01/04/2026"},
        {"on the year's blanks after day and month", "0104", 8, "2026", "01/04/2026"},
        // A typed digit is corrected where the user clicked.
        {"on a digit typed", "01042026", 1, "2", "02/04/2026"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QWidget janela;
        auto *l = new QVBoxLayout(&janela);
        auto *outro = new QLineEdit(&janela);
        auto *data = new QLineEdit(&janela);
        l->addWidget(outro);
        l->addWidget(data);
        DefineMascaraData(data);
        janela.resize(300, 80);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        outro->setFocus();
        if (*c.antes) {
            data->setFocus();
            data->setCursorPosition(0);
            QTest::keyClicks(data, QString::fromLatin1(c.antes));
            outro->setFocus();
        }
        QTest::mouseClick(data, Qt::LeftButton, {}, Sobre(*data, c.clique));
        EXPECT_TRUE(data->hasFocus());
        QTest::keyClicks(data, QString::fromLatin1(c.depois));
        EXPECT_EQ(data->text().toStdString(), c.texto);
    }
}

TEST(Mascara, AnEditWithoutAMaskOrWithEveryPositionTypedHasNoEmptyPosition)
{
    QLineEdit semMascara;
    EXPECT_EQ(PrimeiraPosicaoVazia(&semMascara), -1);
    QLineEdit data;
    DefineMascaraData(&data);
    EXPECT_EQ(PrimeiraPosicaoVazia(&data), 0);
    data.setText(QStringLiteral("01/04"));
    EXPECT_EQ(PrimeiraPosicaoVazia(&data), 6);
    data.setText(QStringLiteral("01/04/2026"));
    EXPECT_EQ(PrimeiraPosicaoVazia(&data), -1);
    // An empty date reads as the slashes alone.
    data.clear();
    EXPECT_EQ(data.text(), QStringLiteral("//"));
}
