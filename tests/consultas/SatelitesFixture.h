// An establishment of the registry (with its professional and the link the
// reception modules name) on fresh template databases whose foreign keys are
// dropped, so that satellite rows can name codes their reference tables
// lack; and the list loaders run on the query module's current
// establishment inside a read transaction.
#pragma once

#include "ConsultasFixture.h"

#include <functional>

inline constexpr char kUnidade[] = "3550301234567";

class SatelitesTest : public ConsultasTest {
protected:
    void SetUp() override
    {
        ConsultasTest::SetUp();
        conectaGlobal();
        ASSERT_TRUE(dm->ExcluiFKs());
        executa(QStringList{
            QStringLiteral("insert into volkhist (competencia) values ('201507')"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, cnpj_mant) values "
                           "('3550301234567', '1234567', 'UBS CENTRO', '11222333000181')"),
            QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', ' SAO PAULO ', 'SP')"),
            QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225142', ' MEDICO DE FAMILIA ')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns, no_email, telefone) values "
                           "('P000000000000001', '11111111111', ' ANA ', '700000000000001', 'ana@x', '1133334444')"),
            QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                           "cg_horaamb, cghorahosp, cghoraoutr) values ('3550301234567', 'P000000000000001', "
                           "'225142', '010101', 'S', 20, 10, 8)"),
        });
    }
    void TearDown() override
    {
        if (dm) {
            dm->DefineModoHistorico(false);
            dm->DefineCompetenciaHistorico(QString());
            dm->AlternaBaseConsultas(0);
        }
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }

    void historico(const char *competencia)
    {
        dm->DefineCompetenciaHistorico(ql(competencia));
        dm->DefineModoHistorico(true);
        ASSERT_TRUE(dm->AlternaBaseConsultas(456));
    }

    // The current establishment emptied, with the key and `tamanho` preset
    // elements in the list; the loader runs inside a read transaction.
    template <class T>
    QList<T> &carrega(QList<T> TEstabelecimento::*lista, qsizetype tamanho, void (TdmConsultas::*carregador)(),
                      const QString &unidade = ql(kUnidade))
    {
        cons->Estabelecimento = TEstabelecimento();
        cons->Estabelecimento.unidade_id = unidade;
        (cons->Estabelecimento.*lista).resize(tamanho);
        EXPECT_TRUE(dm->ReiniciaConsulta(true));
        (cons.get()->*carregador)();
        dm->ReiniciaConsulta(false);
        return cons->Estabelecimento.*lista;
    }
};
