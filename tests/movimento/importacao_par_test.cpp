// What our own export writes imports whole at a peer: a municipal base
// holding the shapes the export treats apart (a professional without a
// link who is a member of a team not sent, ended links, justifications,
// deletions in the journal, a deactivated establishment) is exported to the
// state and imported there with code 0.
#include "ImportacaoFixture.h"

namespace {

const QString kProfMembro = QStringLiteral("3000000000300000"); // no link; member of a team not sent

} // namespace

class ImportacaoParTest : public ImportacaoTest {};

TEST_F(ImportacaoParTest, AnArchiveOurExportWritesImportsWholeAtThePeer)
{
    const QString bck = exportaParaOEstado([this] {
        profissional(kProfMembro, QStringLiteral("ANA MEMBRO"));
        executa({QStringLiteral("update lprax018 set data_atu = timestamp '2015-01-10 00:00:00', usuario = 'JOAO' "
                                "where prof_id = '%1'")
                     .arg(kProfMembro),
                 // A second team of the sent establishment, exported before and
                 // unchanged since: not in a movement archive.
                 QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, statusmov, tp_equipe, "
                                "nu_ch_amb_uom, data_atu, usuario) values ('355030', '0001', 2, '%1', '3', '70', 0, "
                                "timestamp '2015-01-10 00:00:00', 'JOAO')")
                     .arg(kOk),
                 QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                                "fl_equipeminima, data_atu, usuario) values ('355030', '0001', 2, '%1', '%2', '515105', "
                                "'1', timestamp '2015-01-10 00:00:00', 'JOAO')")
                     .arg(kProfMembro, kOk),
                 // An ended link and a justification of the sent professional.
                 QStringLiteral("insert into lprax068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, "
                                "tp_wux_nao_wux, dt_entrada, dt_desligamento, cd_motivo_deslig, data_atu, usuario) values "
                                "('%1', '%2', 1, '515105', '010101', 'P', date '2010-01-01', date '2014-12-31', '01', "
                                "timestamp '2015-01-10 00:00:00', 'JOAO')")
                     .arg(kOk, kProfOk),
                 QStringLiteral("insert into lprax074 (prof_id, unidade_id, fl_artigo_port, ds_justificativa, "
                                "co_mun_gestor, ind_gestor, data_atu, usuario) values ('%1', '%2', '1', "
                                "'JUSTIFICATIVA', '355030', '3', timestamp '2015-01-10 00:00:00', 'JOAO')")
                     .arg(kProfOk, kOk),
                 // A link deleted in the competence, beside the establishment's
                 // deletion the base already journals.
                 QStringLiteral("insert into lprax035 (no_tabela, comp_chv1, comp_chv2, comp_chv3, status, statusmov, "
                                "competencia, unidade_id, cod_mun) values ('lprax021', '%1', '%2', '225125', '2', '2', "
                                "'202612', '%1', '355030')")
                     .arg(kOk, kProfVizinho)});
    });
    estado();
    const int codigo = importa(bck);
    ASSERT_EQ(codigo, 0) << mov->CausaImportacao().toStdString() << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("lprax018 where prof_id = '%1'").arg(kProfMembro)), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax018 where prof_id = '%1'").arg(kProfOk)), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax021 where prof_id = '%1'").arg(kProfOk)), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax068 where prof_id = '%1'").arg(kProfOk)), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax074 where prof_id = '%1'").arg(kProfOk)), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax037")), 1);
    EXPECT_EQ(conta(QStringLiteral("lprax004")), 2);

    // Imported again (the professional without a link now held here, tied to
    // nothing of the archive but by nothing else either): whole again.
    EXPECT_EQ(importa(bck), 0) << mov->CausaImportacao().toStdString() << log().toStdString();
    EXPECT_EQ(conta(QStringLiteral("lprax018 where prof_id = '%1'").arg(kProfMembro)), 1);
}
