// The editor opened for Alterar on the fixture establishment (a general
// hospital of São Paulo, registry number 2077345) with the rows of
// fixtures/editors/residencias.sql: the shared base of the residence,
// contract, partner, telehealth and mobile-emergency list tests.
#pragma once

#include "CargaFixture.h"
#include "GravacaoFixture.h"

#include "uArvoreItens.h"
#include "uComponentes.h"

#include <QAbstractButton>
#include <QDate>
#include <QFile>
#include <QTest>

inline const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

inline QString Dia(int dias = 0)
{
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

// A date column as the dump gives it (the system's short date format).
inline QString DataDespejo(int ano, int mes, int dia)
{
    return QDate(ano, mes, dia).toString(QStringLiteral("dd/MM/yyyy"));
}

class ResidenciasBase : public CargaTest {
protected:
    void SetUp() override
    {
        CargaTest::SetUp();
        ASSERT_TRUE(f);
        const QStringList comandos = ComandosDoArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/editors/residencias.sql"));
        ASSERT_FALSE(comandos.isEmpty());
        QStringList principal, vinculos;
        for (const QString &sql : comandos) {
            if (sql.startsWith(QLatin1String("insert into lprax001"))) {
                db::Transaction tr(&dm->ibDbCep);
                tr.start();
                db::Query q(&dm->ibDbCep, &tr);
                q.setSql(sql);
                q.exec();
                tr.commit();
            } else if (sql.startsWith(QLatin1String("insert into lprax021"))) {
                vinculos << sql;
            } else {
                principal << sql;
            }
        }
        executa(principal);
        chave = gravaExemplo(Exemplo());
        // The links name the establishment: after it is written.
        executa(vinculos);
        abre(2, chave);
        ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);
        mensagens.clear();
    }

    void Clica(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The boxes shown since the last call.
    QStringList Avisos()
    {
        const QStringList t = textos();
        mensagens.clear();
        return t;
    }
    // The dump lines of one table.
    QStringList Linhas(const char *tabela)
    {
        QStringList l;
        for (const QString &s : despejo(chave))
            if (s.startsWith(QLatin1String(tabela) + QLatin1Char(':')))
                l << s;
        return l;
    }
    // Saves the form, opens the establishment again for Alterar. The
    // pre-save checks of the whole establishment are not these lists'
    // business: the gathering goes straight to the write layer, with the
    // managing municipality the checks leave behind for the CEP 01301000.
    void GravaERecarrega()
    {
        f->FMunicipioCep = QStringLiteral("355030");
        ASSERT_TRUE(f->PreencheRegistro());
        ASSERT_TRUE(cad->GravaDadosEstabelecimento(f->OperacaoAtual(), f->FEstabelecimento, false, nullptr, false,
                                                   QString(), false))
            << log().toStdString();
        f->CancelaEdicao();
        abre(2, chave);
        ASSERT_EQ(f->FEstabelecimento.unidade_id, chave);
        mensagens.clear();
    }
    // The queued exclusion entries as "TABLE:part2|part3".
    QStringList Exclusoes() const
    {
        QStringList l;
        for (const TInfoExclusao &e : f->FListaExclusao)
            l << e.no_tabela + u':' + e.comp_chv2 + u'|' + e.comp_chv3;
        return l;
    }

    QString chave;
};
