// A station with every data module over fresh copies of the template
// databases, its manager in SP at competence 201509, and a work folder of
// its own in which the tests write the national reference files, laid out
// column by column as the national layouts give them.
#pragma once

#include "MovimentoFixture.h"

#include "uCriptografia.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <utility>

class ReferenciaTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        gravaGestor(QStringLiteral("2"), QStringLiteral("355030"));
        competencia(QStringLiteral("201509"));
        conecta();
        m_trabalho = pasta() + QStringLiteral("trabalho/");
        ASSERT_TRUE(QDir().mkpath(m_trabalho));
        mov->DefinePastaTrabalho(m_trabalho);
    }

    // A fixed-width line: each text from its first column (counted from 1),
    // blanks between and none after the last.
    static QString Linha(std::initializer_list<std::pair<int, QString>> campos)
    {
        QString linha;
        for (const auto &[coluna, texto] : campos) {
            if (linha.size() < coluna - 1)
                linha += QString(coluna - 1 - linha.size(), QLatin1Char(' '));
            linha = linha.left(coluna - 1) + texto + linha.mid(coluna - 1 + texto.size());
        }
        return linha;
    }
    // The header of a list file: competence and generation stamp.
    static QString Cabecalho(const QString &competencia = QStringLiteral("201509"),
                             const QString &carimbo = QStringLiteral("20150915143000"))
    {
        return competencia + carimbo;
    }
    static QString Cifra(const QString &texto) { return CriptografaTexto(texto); }

    // Writes the file into `pasta` (default: the work folder), lines ended by
    // CR LF, in the Windows code page.
    void Arquivo(const QString &nome, const QStringList &linhas, const QString &pastaDestino = QString())
    {
        QFile f((pastaDestino.isEmpty() ? m_trabalho : pastaDestino) + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &l : linhas)
            f.write(l.toLatin1() + "\r\n");
    }
    bool Existe(const QString &nome) const { return QFile::exists(m_trabalho + nome); }

    QString m_trabalho;
    QLabel label;
    QProgressBar gauge, gaugeGeral;
};
