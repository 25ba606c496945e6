// The history tests: the write module's fixture establishment saved on a
// station that is its own server (the closing backs both databases up and
// may restore them), a few rows of the tables the establishment save does
// not write, and readers of the versions a closing leaves.
#pragma once

#include "CadastrosFixture.h"
#include "uAtualizaBases.h"
#include "uCatalogoHistorico.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

// An establishment that is saved with statusmov '1' (never versioned) and
// one that is deactivated.
inline constexpr char kNaoValidada[] = "3550302000011";
inline constexpr char kDesativada[] = "3550302000022";

class HistoricoTest : public ::testing::Test, public CadastrosBase {
protected:
    void SetUp() override
    {
        // A restore takes back only bases of a version the upgrade knows.
        RegistraAtualizacao();
        inicia(testsupport::Engine::Embedded);
        // The closing's backup and restore go by the station's settings.
        dm->DesconectaBd();
        ASSERT_TRUE(dm->ConectaBd());
        dm->DefineUsuario(QString::fromLatin1(kUsuario));
        ASSERT_TRUE(cad->GravaDadosEstabelecimento(1, EstabelecimentoExemplo(), false, nullptr, false, QString(),
                                                   false));
        executa({
            QStringLiteral("update praxgest set nomegestor = 'SECRETARIA D''ESTADO'"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, cd_motivo_desab, statusmov) values "
                           "('3550302000011', '0000011', '355030', '', '1')"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, cd_motivo_desab, statusmov) values "
                           "('3550302000022', '0000022', '355030', '01', '1')"),
            QStringLiteral("insert into lprax020 (unidade_id, cod_equip, qtde_exist, qtde_uso, ind_wux, codtpequip) "
                           "select '3550302000011', cod_equip, 1, 1, 'S', codtpequip from lprax020"),
            QStringLiteral("insert into nprax017 (cod_comis, descricao) values ('02', 'REVISAO DE OBITOS')"),
            QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe, co_grupo_equipe) values ('01', 'ESF', '01')"),
            QStringLiteral("insert into lprax014 (unidade_id, cod_comis, statusmov) values ('3550302077345', '02', '1')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                           "values ('355030', '0001', '1', '3550302077345', '01', 'EQUIPE AZUL')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                           "values ('355030', '0001', '2', '3550302077345', '01', 'EQUIPE VERDE')"),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo) "
                           "values ('355030', '0001', '1', '3550302077345', '0000000000000001', '225125')"),
            QStringLiteral("insert into lprax043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, "
                           "volk_chdifer, cghoraoutr) values ('355030', '0001', '1', '0000000000000001', '01', '1', "
                           "'2077345', 10)"),
            QStringLiteral("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values "
                           "('355030', '01', 'CENTRO', '1')"),
        });
    }
    void TearDown() override { encerra(); }

    // What the main window does before process 7000100, then the process.
    bool fecha()
    {
        QString fechada, aberta;
        if (!cons->BuscaCompetenciasFechamento(fechada, aberta))
            return false;
        dm->DefineCompetenciaFechada(fechada);
        dm->DefineCompetenciaAberta(aberta);
        return hist->FechaCompetencia(nullptr, nullptr, nullptr);
    }
    // A consistency run over the establishment: validated now, status '2'.
    void valida(const char *unidade = kUnidade)
    {
        executa(QStringLiteral("update lprax004 set dt_validacao = '%1', statusmov = '2' where unidade_id = '%2'")
                    .arg(Agora(), QLatin1String(unidade)));
    }
    // A validation's date and time as the consistency run writes it.
    static QString Agora(int segundos = 0)
    {
        return QDateTime::currentDateTime().addSecs(segundos).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // Time goes by after a closing: a validation now is later than it.
    void passaTempo()
    {
        executa(QStringLiteral("update volkhist set dt_geracao = dateadd(-1 hour to dt_geracao) "
                               "where dt_geracao is not null"));
    }
    // The versions of the rows of a history table that `filtro` selects,
    // "cmpt_ini-cmpt_fim" in order.
    QStringList versoes(const QString &tabela, const QString &filtro)
    {
        db::Transaction tr(&dm->ibDbHistorico);
        tr.start();
        db::Query q(&dm->ibDbHistorico, &tr);
        q.setSql(QStringLiteral("select cmpt_ini, cmpt_fim from %1 where %2 order by cmpt_ini, cmpt_fim")
                     .arg(tabela, filtro));
        q.open();
        QStringList v;
        for (; !q.eof(); q.next())
            v << q.asString(0).trimmed() + u'-' + q.asString(1).trimmed();
        q.close();
        tr.rollback();
        return v;
    }
    // Tables of the catalogue where two versions of one key overlap (two
    // open ones included).
    QStringList sobrepostas()
    {
        QStringList tabelas;
        for (const TTabelaHistorico &t : TabelasHistorico()) {
            QString igual;
            for (const QString &c : t.Chaves())
                igual += QStringLiteral(" and a.%1 = b.%1").arg(c);
            const QString sql = QStringLiteral("select count(*) from %1 a join %1 b on a.rdb$db_key <> b.rdb$db_key%2 "
                                               "where a.cmpt_ini <= b.cmpt_fim and b.cmpt_ini <= a.cmpt_fim")
                                    .arg(QLatin1String(t.nome), igual);
            if (conta(sql, true) > 0)
                tabelas << QLatin1String(t.nome);
        }
        return tabelas;
    }
    // The state a failed closing must leave as it found it.
    QStringList situacao()
    {
        return linhas(QStringLiteral("volkhist"), false, false)
            + QStringList{valor(QStringLiteral("select list(unidade_id || ':' || statusmov, ',') from "
                                               "(select unidade_id, statusmov from lprax004 order by unidade_id)"))}
            + linhas(QStringLiteral("lprax042"), true, false);
    }
};
