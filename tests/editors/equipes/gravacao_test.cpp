// The team editor end to end over a fresh database: a team included with
// its members, altered, a member ended, the team deactivated and deleted,
// with the rows of lprax037, lprax038, lprax043 and lprax044 checked at
// every step; the operation the editor is left in after each write.
#include "EquipesFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const QString kGravado = QStringLiteral("Gravação efetuada");

int Linhas(EquipesBase &t, const char *tabela, const QString &area)
{
    return t.conta(QStringLiteral("select count(*) from %1 where cod_mun = '355030' and cod_area = '%2'")
                       .arg(QLatin1String(tabela), area));
}

} // namespace

class RoundTrip : public ::testing::TestWithParam<const char *>, public EquipesBase {
protected:
    void SetUp() override { iniciaEditor(); }
    void TearDown() override { encerraEditor(); }
};

// Types 01, 02 and the riverside 12: each is included with two members,
// then altered with a member ended, deactivated and deleted.
TEST_P(RoundTrip, IncludeAlterEndAMemberDeactivateAndDelete)
{
    const QString tipo = QLatin1String(GetParam());
    const QString area = tipo == QLatin1String("01") ? QStringLiteral("0001")
                         : tipo == QLatin1String("02") ? QStringLiteral("0002")
                                                      : QStringLiteral("0003");
    novaEquipe(tipo, area);
    ASSERT_EQ(f->TipoEquipe(), tipo);
    EXPECT_TRUE(f->gpbNomeEquipe->isHidden());
    // The agent with a micro-area, and the nurse with a differentiated
    // workload and a complementary-attendance establishment.
    escolheProfissional(QStringLiteral("11111111111"), QStringLiteral("515105"));
    // The agent of a family-health team is flagged at once; the riverside
    // team's is flagged by the user.
    EXPECT_EQ(f->ckbFl_EquipeMinima->isChecked(), tipo != QLatin1String("12"));
    f->ckbFl_EquipeMinima->setChecked(true);
    // The riverside agent names the municipality where it acts.
    if (f->gpbMunAtuacao->isVisibleTo(f->tbsCaracterizacao))
        f->edtCo_Mun_Atuacao->setText(QStringLiteral("355030"));
    incluiMembro(QStringLiteral("05/03/2020"), QStringLiteral("4"));
    escolheProfissional(QStringLiteral("33333333333"), QStringLiteral("223505"));
    f->ckbFl_EquipeMinima->setChecked(true);
    f->edtCHDifer_ResMult->setText(QStringLiteral("4"));
    f->edtVolkAtendComp1->setText(QStringLiteral("2077361"));
    incluiMembro(QStringLiteral("06/03/2020"));
    ASSERT_EQ(f->LinhasProfissionais().size(), 2) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->vstProfEquipes->topLevelItem(0)->text(5), QStringLiteral("04"));
    mensagens.clear();
    grava();
    ASSERT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();

    // After the inclusion: Consultar, pages locked, the new sequence held.
    EXPECT_EQ(f->OperacaoAtual(), 4);
    EXPECT_FALSE(f->pnlIdentificacao->isEnabled());
    EXPECT_FALSE(f->suiBtnGravar->isVisible());
    const QString seq = f->Equipe().seq_equipe;
    EXPECT_FALSE(seq.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select tp_equipe || '|' || trim(nm_referencia) || '|' || dt_ativacao || '|' || "
                                   "seq_equipe || '|' || unidade_id from lprax037 where cod_area = '%1'")
                        .arg(area)),
              tipo + QStringLiteral("|") + valor(QStringLiteral("select trim(ds_area) from lprax041 where cod_area = "
                                                                 "'%1'").arg(area))
                  + QStringLiteral("|2020-03-01|") + seq + u'|' + QLatin1String(kUnidade));
    EXPECT_EQ(valor(QStringLiteral("select list(cod_cbo || ':' || fl_equipeminima || ':' || coalesce(microarea, '') "
                                   "|| ':' || dt_entrada, ',') from (select * from lprax038 where cod_area = '%1' "
                                   "order by cod_cbo)")
                        .arg(area)),
              QStringLiteral("223505:1::2020-03-06,515105:1:04:2020-03-05"));
    EXPECT_EQ(valor(QStringLiteral("select tp_chdifer || ':' || cghoraoutr || ':' || prof_id from lprax043 where "
                                   "cod_area = '%1'").arg(area)),
              QStringLiteral("05:4:0000000000000013"));
    EXPECT_EQ(valor(QStringLiteral("select volk_atendcomp from lprax044 where cod_area = '%1'").arg(area)),
              QStringLiteral("2077361"));

    // Alterar: the team loads with its members; the nurse is ended.
    abre(f->suiBtnAlt, area);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    ASSERT_EQ(f->vstProfEquipes->topLevelItemCount(), 2) << textos().join(u'|').toStdString();
    int enfermeira = -1;
    for (int i = 0; i < f->LinhasProfissionais().size(); ++i)
        if (f->LinhasProfissionais().at(i).cod_cbo == QLatin1String("223505"))
            enfermeira = i;
    ASSERT_GE(enfermeira, 0);
    EXPECT_EQ(f->LinhasProfissionais().at(enfermeira).CHDifer05, QStringLiteral("4"));
    EXPECT_EQ(f->LinhasProfissionais().at(enfermeira).VolkAtendComp1, QStringLiteral("2077361"));
    f->MarcaLinha(f->vstProfEquipes, enfermeira, true);
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    EXPECT_EQ(f->ModoAlteracao(), 1001101);
    EXPECT_FALSE(f->btnIncluiProfEquipe->isEnabled());
    EXPECT_EQ(f->edtCpfProf->text(), QStringLiteral("33333333333"));
    f->dtDesligamentoProf->setText(QStringLiteral("10/03/2021"));
    // A riverside member leaves the minimum team before leaving the team.
    f->ckbFl_EquipeMinima->setChecked(false);
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    EXPECT_EQ(f->ModoAlteracao(), 0) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->LinhasProfissionais().at(enfermeira).dt_desligamento, QStringLiteral("10/03/2021"));
    // An ended member can no longer be altered.
    f->MarcaLinha(f->vstProfEquipes, enfermeira, true);
    mensagens.clear();
    QTest::mouseClick(f->btnAlteraProfEquipe, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO : \rEsse profissional se encontra desligado na equipe, "
                                                   "não pode ser mais alterado !")});
    f->MarcaLinha(f->vstProfEquipes, enfermeira, false);
    mensagens.clear();
    grava();
    ASSERT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
    EXPECT_EQ(f->OperacaoAtual(), 2) << "an alteration stays in Alterar";
    EXPECT_TRUE(f->pnlIdentificacao->isEnabled());
    EXPECT_EQ(valor(QStringLiteral("select cast(dt_desligamento as varchar(10)) from lprax038 where cod_area = '%1' and cod_cbo = "
                                   "'223505'").arg(area)),
              QStringLiteral("2021-03-10"));
    EXPECT_EQ(Linhas(*this, "lprax043", area), 1);

    // Deactivated temporarily, once its members are unlinked.
    for (int i = 0; i < f->vstProfEquipes->topLevelItemCount(); ++i)
        f->MarcaLinha(f->vstProfEquipes, i, true);
    QTest::mouseClick(f->btnExcluiProfEquipe, Qt::LeftButton);
    ASSERT_EQ(f->vstProfEquipes->topLevelItemCount(), 0);
    f->dtDesativacaoEquipe->setText(QStringLiteral("01/04/2021"));
    f->cmbTipoDesativ->setCurrentIndex(f->cmbTipoDesativ->findText(QStringLiteral("01-TEMPORARIA")));
    f->cmbMotivoDesativ->setCurrentIndex(0);
    mensagens.clear();
    grava();
    ASSERT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select cd_tp_desativ || '|' || dt_desativacao from lprax037 where cod_area = "
                                   "'%1'").arg(area)),
              QStringLiteral("01|2021-04-01"));

    // Deleted: nothing of the team is left, under the key as loaded.
    mensagens.clear();
    abre(f->suiBtnExc, area);
    EXPECT_TRUE(textos().contains(QStringLiteral("Excluir ")
                                  + valor(QStringLiteral("select trim(ds_area) from lprax041 where cod_area = '%1'")
                                              .arg(area))
                                  + QStringLiteral(" ?")))
        << textos().join(u'|').toStdString();
    for (const char *t : {"lprax037", "lprax038", "lprax043", "lprax044"})
        EXPECT_EQ(Linhas(*this, t, area), 0) << t;
    EXPECT_EQ(f->OperacaoAtual(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tipos, RoundTrip, ::testing::Values("01", "02", "12"));

// The establishment search through the real lookup dialog: the chosen
// establishment gives the team its municipality; a deactivated one is
// never taken; and with members in the grid another one is refused.
TEST_F(EquipesTest, TheEstablishmentSearchTakesOnlyAnActiveEstablishmentAndNotWithMembers)
{
    abre(f->suiBtnInc);
    mensagens.clear();
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QLatin1String(kUnidadeFechada)); });
    QTest::mouseClick(f->btnPesqVolk, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().second.startsWith(
        QStringLiteral("ATENÇÃO : \r\rESTABELECIMENTO DESATIVADO.\r\rMOTIVO : 01 - ")))
        << textos().join(u'|').toStdString();
    EXPECT_TRUE(f->UnidadeId().isEmpty());
    EXPECT_TRUE(f->edtVolk->text().isEmpty());

    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QLatin1String(kUnidade)); });
    QTest::mouseClick(f->btnPesqVolk, Qt::LeftButton);
    EXPECT_EQ(f->UnidadeId(), QLatin1String(kUnidade));
    EXPECT_EQ(f->edtVolk->text(), QLatin1String(kVolk));
    EXPECT_EQ(f->edtNmFantasia->text(), QStringLiteral("UBS JARDIM"));

    f->GravaProfissionalNaGrade(Membro(QStringLiteral("11111111111"), QStringLiteral("515105"), true), false);
    mensagens.clear();
    QTest::mouseClick(f->btnPesqVolk, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO : \rAntes de alterar o Estabelecimento, é necessário "
                                                   "excluir todos os profissionais cadastrados nessa equipe.")});
    EXPECT_EQ(f->UnidadeId(), QLatin1String(kUnidade));
}

// The members' search through the real lookup dialog fills the member
// fields from the professional's link at the establishment.
TEST_F(EquipesTest, TheProfessionalSearchFillsTheMemberFromItsLink)
{
    novaEquipe(QStringLiteral("01"), QStringLiteral("0001"));
    aoAbrirModal([](QWidget *d) { EscolheNaConsulta(d, QStringLiteral("11111111111")); });
    QTest::mouseClick(f->btnPesqProfEquipe, Qt::LeftButton);
    EXPECT_EQ(f->edtNmProfEquipe->text().trimmed(), QStringLiteral("ANA AGENTE"));
    EXPECT_TRUE(f->edtCboProfEquipe->text().startsWith(QStringLiteral("515105 - ")))
        << f->edtCboProfEquipe->text().toStdString();
    EXPECT_EQ(f->edtCargaHorAmb->text().trimmed(), QStringLiteral("40"));
    EXPECT_TRUE(f->gpbMicroArea->isVisibleTo(f->tbsCaracterizacao));
    incluiMembro(QStringLiteral("05/03/2020"), QStringLiteral("12"));
    ASSERT_EQ(f->LinhasProfissionais().size(), 1) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->LinhasProfissionais().first().prof_id, QStringLiteral("0000000000000011"));
}
