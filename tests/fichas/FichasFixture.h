// The record sheets' test pieces: the fixture base of the establishment
// editor with a full and a nearly empty establishment, the text and PDF
// text of a sheet, and its comparison with a golden file.
#pragma once

#include "CargaFixture.h"
#include "RelatoriosTeste.h"

#include "uDlgPadrao.h"
#include "uDlgPreviewRls.h"
#include "uRlPadrao.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

inline const QString kVazio = QStringLiteral("3550300000019");

using testsupport::Le;
using testsupport::Libera;
using testsupport::Palavras;
using testsupport::Previews;
using testsupport::SemMomento;

// The text of the pages, as the text export writes it, and as a PDF of
// them reads back.
inline QString Texto(const TfrmRlPadrao &form)
{
    return testsupport::TextoDasPaginas(form.Paginas);
}

inline QString Pdf(const TfrmRlPadrao &form)
{
    return testsupport::PdfDasPaginas(form.Paginas);
}

class FichasTest : public CargaTest {
protected:
    void SetUp() override
    {
        CargaTest::SetUp();
        DefineManipuladorMensagemSimples([this](const QString &texto) { simples << texto; });
    }
    void TearDown() override
    {
        for (TfrmDlgPreviewRls *p : Previews())
            p->close();
        Libera();
        DefineManipuladorMensagemSimples(nullptr);
        CargaTest::TearDown();
    }
    // The fixture establishment with every module filled, and an
    // establishment with its name alone, kept by a maintainer with its name
    // alone.
    void Base()
    {
        chave = gravaExemplo(Exemplo());
        executa({// Beds of a surgical and an intensive-care box beside the
                 // fixture's own bed, whose type and code have no box.
                 QStringLiteral("insert into nprax001 (cod_leito, desc_leito, ind_leito) values ('74', 'UTI ADULTO TIPO I', '3')"),
                 QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('") + chave
                     + QStringLiteral("', '01', '1', '4', '2')"),
                 QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_wux) values ('") + chave
                     + QStringLiteral("', '74', '3', '5', '5')"),QStringLiteral("insert into lprax005 (cnpj_mant, r_social) values ('11222333000181', "
                                "'MANTENEDORA VAZIA')"),
                 QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cd_motivo_desab, "
                                "cnpj_mant) values ('3550300000019', '0000019', 'POSTO VAZIO', '355030', '', "
                                "'11222333000181')")});
    }
    void ComparaGolden(const TfrmRlPadrao &form, const QString &nome)
    {
        const QString texto = Texto(form);
        const QString arquivo = QStringLiteral(ZARVO_FIXTURES_DIR "/fichas/") + nome + QStringLiteral(".txt");
        if (qEnvironmentVariableIsSet("ZARVO_GRAVA_GOLDEN")) {
            QFile g(arquivo);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(texto.toUtf8());
        }
        const QString golden = Le(arquivo);
        EXPECT_EQ(texto.toStdString(), golden.toStdString()) << nome.toStdString();
        const QString lido = Pdf(form);
        EXPECT_EQ(Palavras(lido).join(QLatin1Char('\n')).toStdString(), Palavras(golden).join(QLatin1Char('\n')).toStdString())
            << nome.toStdString();
        EXPECT_EQ(lido.count(QLatin1Char('\f')), form.Paginas.Quantidade()) << nome.toStdString();
    }
    QString chave;
    QStringList simples;
};

