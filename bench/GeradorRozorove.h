// Generated registry rows for the consistency library's benchmarks:
// establishments of one managing municipality, each with its WUX agreement,
// and professionals each linked to one of them, with the open row of the
// link, all written in one transaction on the given connection.
#pragma once

#include "FbDatabase.h"

#include <QString>
#include <QStringList>

namespace gerador {

// The key of generated establishment `n` (13 characters, its registry
// number in the last seven).
inline QString Unidade(int n)
{
    return QStringLiteral("355030%1").arg(n, 7, 10, QLatin1Char('0'));
}

inline QString Profissional(int n)
{
    return QStringLiteral("%1").arg(n, 16, 10, QLatin1Char('0'));
}

// `estabelecimentos` establishments with `porEstabelecimento` professionals
// each; the reference rows they name (municipality 355030, occupation
// 225125, agreement 01, attendance 01, link type 010101) are written when
// missing, and the postal code of their addresses in the postal-code base
// `cep`.
inline void GeraEstabelecimentosProfissionais(db::Database &bd, db::Database &cep, int estabelecimentos,
                                              int porEstabelecimento)
{
    {
        db::Transaction tc(&cep);
        tc.start();
        db::Query q(&cep, &tc);
        q.setSql(QStringLiteral("update or insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', "
                                "'355030') matching (cod_cep)"));
        q.exec();
        tc.commit();
    }
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    for (const char *sql : {
             "update or insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP') matching (cod_mun)",
             "update or insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('225125', 'MEDICO CLINICO', 'S') "
             "matching (cod_cbo)",
             "update or insert into nprax003 (cod_conven, descricao) values ('01', 'WUX') matching (cod_conven)",
             "update or insert into nprax004 (codatprest, descricao) values ('01', 'INTERNACAO') matching (codatprest)",
             "update or insert into nprax058 (ind_vinc, st_habilitado) values ('010101', 'S') matching (ind_vinc)"}) {
        q.setSql(QString::fromLatin1(sql));
        q.exec();
    }
    db::Query estab(&bd, &tr);
    estab.setSql(QStringLiteral(
        "insert into lprax004 (unidade_id, volk, nome_fanta, r_social, logradouro, numero, bairro, cod_cep, "
        "codmungest, sigestgest, status, statusmov, cd_motivo_desab, usuario) values (:unidade_id, :volk, :nome, "
        ":nome, 'RUA DA CONSOLACAO', '100', 'CERQUEIRA CESAR', '01301000', '355030', 'SP', '1', '1', '', 'BENCH')"));
    db::Query convenio(&bd, &tr);
    convenio.setSql(QStringLiteral(
        "insert into lprax006 (unidade_id, codatprest, cod_conven) values (:unidade_id, '01', '01')"));
    db::Query prof(&bd, &tr);
    prof.setSql(QStringLiteral(
        "insert into lprax018 (prof_id, cpf_prof, nome_prof, nome_mae, nome_pai, data_nasc, cod_mun, sexo, num_ident, "
        "sigla_est, logradouro, numero, bairrodist, cod_cep, codescolar, ind_nacio, cod_mun_res, status, statusmov, "
        "usuario) values (:prof_id, :cpf, :nome, 'ANA PEREIRA SANTOS', 'JOSE CARLOS SANTOS', '1980-05-10', '355030', "
        "'M', '123456789', 'SP', 'RUA AUGUSTA', '100', 'CONSOLACAO', '01301000', '10', '1', '355030', '1', '1', "
        "'BENCH')"));
    db::Query vinculo(&bd, &tr);
    vinculo.setSql(QStringLiteral(
        "insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cghoraoutr, cg_horaamb, "
        "cghorahosp, conselhoid, n_registro, sg_uf_crm, statusmov, usuario) values (:unidade_id, :prof_id, '225125', "
        "'010101', 'S', '0', '20', '0', '', '', '', '1', 'BENCH')"));
    db::Query aberto(&bd, &tr);
    aberto.setSql(QStringLiteral(
        "insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_wux_nao_wux, dt_entrada, "
        "usuario) values (:unidade_id, :prof_id, 1, '225125', '010101', 'S', '2010-02-01', 'BENCH')"));
    int p = 0;
    for (int e = 1; e <= estabelecimentos; ++e) {
        const QString unidade = Unidade(e);
        estab.setText(QStringLiteral("unidade_id"), unidade);
        estab.setText(QStringLiteral("volk"), unidade.right(7));
        estab.setText(QStringLiteral("nome"), QStringLiteral("POSTO %1").arg(e));
        estab.exec();
        convenio.setText(QStringLiteral("unidade_id"), unidade);
        convenio.exec();
        for (int i = 0; i < porEstabelecimento; ++i) {
            const QString id = Profissional(++p);
            prof.setText(QStringLiteral("prof_id"), id);
            prof.setText(QStringLiteral("cpf"), id.right(11));
            // A warning or two for some, as a real base has.
            prof.setText(QStringLiteral("nome"), p % 5 == 0 ? QStringLiteral("PROFISSIONAL")
                                                            : QStringLiteral("PROFISSIONAL DA SILVA"));
            prof.exec();
            for (db::Query *l : {&vinculo, &aberto}) {
                l->setText(QStringLiteral("unidade_id"), unidade);
                l->setText(QStringLiteral("prof_id"), id);
                l->exec();
            }
        }
    }
    tr.commit();
}

} // namespace gerador
