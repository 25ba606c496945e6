// A station with every data module over fresh copies of the template
// databases, its manager in SP at competence 201509, and a work folder of
// its own in which the tests write the national reference files, laid out
// column by column as the national layouts give them.
#pragma once

#include "DialogoArquivo.h"
#include "MovimentoFixture.h"

#include "uCriptografia.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>

#include <utility>

// The open dialog, when `modal` is one, answered as the user does: `arquivo`
// chosen and accepted, the dialog's title and filters kept.
inline bool RespondeDialogoArquivo(QWidget *modal, const QString &arquivo, QString &titulo, QStringList &filtros)
{
    auto *dialogo = qobject_cast<QFileDialog *>(modal);
    if (!dialogo)
        return false;
    titulo = dialogo->windowTitle();
    filtros = dialogo->nameFilters();
    testsupport::EscolheArquivo(dialogo, arquivo);
    return true;
}

inline const QString kProf = QStringLiteral("1234567890100001");
inline const QString kProfCorrigido = QStringLiteral("2234567890100002");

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

    // The eleven files of the professional lists, a few rows each; `troca`
    // replaces the lines of one file.
    void EscreveListasProfissionais(const QString &troca = QString(), const QStringList &linhas = {})
    {
        const QString h = Cabecalho();
        const struct {
            const char *nome;
            QStringList linhas;
        } arquivos[] = {
            {"Prof168Horas.txt", {h, QStringLiteral("12345678901")}},
            {"cns_prof_SP.txt",
             {h,
              Linha({{1, QStringLiteral("898001234567890")}, {17, Cifra(kProf)}, {73, QStringLiteral("700000000000001")}}),
              // A key that does not decipher changes nobody.
              Linha({{1, QStringLiteral("898009999999999")}, {17, QStringLiteral("XXXX-NAO-CIFRA")},
                     {73, QStringLiteral("700000000000009")}}),
              Linha({{1, QStringLiteral("898005555555555")}, {17, Cifra(kProfCorrigido)}})}},
            {"ProfMaisDoisVinc.txt",
             {h,
              Linha({{1, QStringLiteral("11111111111")}, {12, QStringLiteral("1234567")}, {19, QStringLiteral("POSTO")},
                     {79, QStringLiteral("010101")}, {85, QStringLiteral("225125")}, {91, QStringLiteral("03")},
                     {93, QStringLiteral("355030")}, {99, QStringLiteral("15/03/2014")}}),
              Linha({{1, QStringLiteral("22222222222")}, {99, QStringLiteral("31/02/2015")}})}},
            {"ProfComDoisVinc.txt", {h, Linha({{1, QStringLiteral("33333333333")}})}},
            {"PROFAUT5ESTABBRASIL.TXT", {h}},
            {"PROFESF3ESTABBRASIL.TXT", {h}},
            {"PROVABBRASIL.txt",
             {h, Linha({{1, QStringLiteral("44444444444")}, {12, QStringLiteral("355030")},
                        {21, QStringLiteral("01/02/2015")}, {31, QStringLiteral("MEDICO")}})}},
            {"MAISMEDPROFBRASIL.txt", {h, Linha({{1, QStringLiteral("55555555555")}})}},
            {"MAISMEDVOLKBRASILNOVO.txt",
             {h, Linha({{1, QStringLiteral("1234567")}, {8, QStringLiteral("355030")}, {14, QStringLiteral("0001")},
                        {18, QStringLiteral("A")}, {19, QStringLiteral("0000000001")}})}},
            {"REGCRMBRASIL.txt",
             {h, Linha({{1, QStringLiteral("00012345")}, {9, QStringLiteral("SP")}, {11, QStringLiteral("PRINCIPAL")},
                        {31, QStringLiteral("JOSÉ  DA SILVA. JR-3")}, {91, QStringLiteral("ATIVO")},
                        {111, Cifra(QStringLiteral("12345678901"))}})}},
            {"SOLICDESLIGPROFBRASIL.TXT",
             {h,
              // Blank columns 1-10: left out, not counted.
              Linha({{11, QStringLiteral("9999999999999999")}}),
              // Ends at column 80: no registration date, no justification.
              Linha({{1, QStringLiteral("0000000001")}, {11, kProf}, {27, QStringLiteral("225125")},
                     {33, QStringLiteral("UNID1")}, {64, QStringLiteral("010101")}, {70, QStringLiteral("P")},
                     {71, QStringLiteral("01/09/2015")}})}},
        };
        for (const auto &a : arquivos) {
            const QString nome = QString::fromLatin1(a.nome);
            Arquivo(nome, nome == troca ? linhas : a.linhas);
        }
    }

    void EquipeComEstabelecimento()
    {
        estabelecimento(QStringLiteral("UNID1"), QStringLiteral("1234567"), QStringLiteral("355030"));
        estabelecimento(QStringLiteral("UNID2"), QStringLiteral("7654321"), QStringLiteral("355030"));
        if (conta(QStringLiteral("nprax046 where tp_equipe = '01'")) == 0)
            executa(QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"));
        executa(QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, statusmov) "
                               "values ('355030', '0001', '00000001', 'UNID1', '01', '2')"));
    }

    QString m_trabalho;
    QLabel label;
    QProgressBar gauge, gaugeGeral;
};
