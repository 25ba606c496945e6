// The link lists of a support team: the family-health teams it backs, the
// health-gym establishments it serves and the municipalities served, edited
// in memory and written with the team.
#include "EquipesFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// Lookup rows are built with designated initialisers: the fields left out are empty on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// The expected messages are compared whole, so the trailing carriage return and the spacing count
// as much as the words.
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kDuplicado = kAtencao + QStringLiteral("Dados já cadastrados");
// Looked up with contains() on a string list, which matches a whole entry: a message with anything
// more in it, even a full stop, would not count.
const QString kGravado = QStringLiteral("Gravação efetuada");
const QString kAcademia = kAtencao + QStringLiteral(
    "Só é permitido estabelecimentos do tipo \"74-POLO ACADEMIA DA SAUDE\" ou \rEstabelecimentos dos tipos : "
    "\"01-POSTO DE SAUDE\", \"02-CENTRO DE SAUDE/UNIDADE BASICA\" e \"15-UNIDADE MISTA\" \rque possuem o Serviço "
    "de Apoio \"12-ESTRUTURA DE ACADEMIA DA SAUDE\".\rConfirma mesmo assim ? ");

// Each test starts with one stored team (type 01, area 0003) and a new, unsaved team (type 06,
// area 0002) open in the form. The helpers hand search results straight to the form, with no
// search dialog. academia() and municipio() also click the include button; escolheEsf() only fills
// the fields, so the test clicks for itself.
class Vinculos : public EquipesTest {
protected:
    // The order matters: the family-health team must be written and marked before the form moves
    // on to the support team, because the tests pick it by its stored sequence.
    void SetUp() override
    {
        EquipesTest::SetUp();
        // The closed establishment is a basic health centre.
        executa(QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('02', 'CENTRO DE SAUDE/UNIDADE "
                               "BASICA')"));
        // This type is what lets 2077361 into the health-gym list with no question, while kVolk
        // raises kAcademia.
        executa(QStringLiteral("update lprax004 set tp_unid_id = '02' where volk = '2077361'"));
        // A family-health team of this base, consistent since its write.
        novaEquipe(QStringLiteral("01"), QStringLiteral("0003"));
        grava();
        // The update and the select below have no where clause and rely on this single row. A
        // fatal failure here also keeps the test body from running.
        ASSERT_EQ(conta(QStringLiteral("select count(*) from lprax037")), 1) << textos().join(u'|').toStdString();
        // Set by hand: with '1' in its place the form refuses to link the team, as the next test
        // shows.
        executa(QStringLiteral("update lprax037 set statusmov = '2'"));
        // Trimmed to match the trim() in the query that later compares it.
        m_seqEsf = valor(QStringLiteral("select seq_equipe from lprax037")).trimmed();
        QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
        novaEquipe(QStringLiteral("06"), QStringLiteral("0002"));
        // Drops what the set-up itself raised, so a test can compare the full message list from
        // its first step.
        mensagens.clear();
    }
    // The family-health team as the two searches give it.
    void escolheEsf(const QString &mun, const QString &volk, const QString &area, const QString &seq)
    {
        f->edtCod_Mun_ESF->setText(mun);
        f->ConcluiPesquisa(f->btnPesqVolk_ESF, volk, QStringLiteral("ESTAB ") + volk, TInfoRl{});
        // The sequence travels in info5, and the description is what the tree later shows after
        // the area code, as in "0010 - AREA 0010".
        f->ConcluiPesquisa(f->btnPesqEquipe_ESF, area, QStringLiteral("AREA ") + area,
                           TInfoRl{.codigo = area, .info1 = "01", .info2 = "SEGMENTO NORTE", .info3 = "ESF",
                                   .info4 = "01", .info5 = seq});
    }
    // May raise the type question. An answer queued in respostas is used for it; with none queued,
    // the tests rely on the establishment being accepted.
    void academia(const QString &volk)
    {
        f->ConcluiPesquisa(f->btnPesqEstab_NASF_Acad_Saude, volk, QStringLiteral("ESTAB ") + volk, TInfoRl{});
        QTest::mouseClick(f->btnIncluiNASF_Acad_Saude, Qt::LeftButton);
    }
    void municipio(const QString &codigo)
    {
        f->ConcluiPesquisa(f->btnPesqMunAtendido, codigo, QStringLiteral("MUNICIPIO"), TInfoRl{});
        QTest::mouseClick(f->btnIncluiMunAtendido, Qt::LeftButton);
    }
    QString m_seqEsf;
};

} // namespace

TEST_F(Vinculos, ASupportTeamWithItsListsIsWrittenAndReadBackEqual)
{
    escolheEsf(QStringLiteral("355030"), QLatin1String(kVolk), QStringLiteral("0003"), m_seqEsf);
    QTest::mouseClick(f->btnIncluiVincESF_NASF, Qt::LeftButton);
    // A team of another municipality, not in this base.
    escolheEsf(QStringLiteral("350950"), QStringLiteral("9000001"), QStringLiteral("0010"), QStringLiteral("00000007"));
    QTest::mouseClick(f->btnIncluiVincESF_NASF, Qt::LeftButton);
    // Fatal because the next line dereferences the second tree item.
    ASSERT_EQ(f->LinhasVincESF_NASF().size(), 2) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->vstVincESF_NASF->topLevelItem(1)->text(2), QStringLiteral("0010 - AREA 0010"));
    // The same family-health team again.
    escolheEsf(QStringLiteral("350950"), QStringLiteral("9000001"), QStringLiteral("0010"), QStringLiteral("00000007"));
    QTest::mouseClick(f->btnIncluiVincESF_NASF, Qt::LeftButton);
    // The one message also proves that the two earlier includes raised none, since nothing was
    // cleared in between.
    EXPECT_EQ(textos(), QStringList{kDuplicado});
    EXPECT_EQ(f->LinhasVincESF_NASF().size(), 2);

    // A row altered to its own values; meanwhile nothing else takes or loses rows.
    f->MarcaLinha(f->vstVincESF_NASF, 1, true);
    // The same button works in two steps: the first click puts the marked row into alteration, the
    // second confirms it.
    QTest::mouseClick(f->btnAlteraVincESF_NASF, Qt::LeftButton);
    // The mode tells which list is being altered: 1001106 here, 1001108 for the health gyms, 0
    // when none is.
    ASSERT_EQ(f->ModoAlteracao(), 1001106);
    EXPECT_FALSE(f->vstProfEquipes->isEnabled());
    for (QPushButton *b : {f->btnIncluiProfEquipe, f->btnExcluiProfEquipe, f->btnIncluiVincESF_NASF,
                           f->btnExcluiVincESF_NASF, f->btnIncluiNASF_Acad_Saude, f->btnExcluiNASF_Acad_Saude,
                           f->btnIncluiMunAtendido, f->btnExcluiMunAtendido})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    mensagens.clear();
    // The row keeps its own key, so this also checks that a row is not taken as a duplicate of
    // itself.
    QTest::mouseClick(f->btnAlteraVincESF_NASF, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma alteração")});
    EXPECT_EQ(f->ModoAlteracao(), 0);
    EXPECT_TRUE(f->btnIncluiVincESF_NASF->isEnabled());
    EXPECT_EQ(f->LinhasVincESF_NASF().size(), 2);

    municipio(QStringLiteral("350950"));
    municipio(QStringLiteral("354980"));
    // A repeat on purpose: three calls must leave two rows.
    municipio(QStringLiteral("354980"));
    academia(QStringLiteral("2077361"));
    academia(QLatin1String(kVolk));
    academia(QStringLiteral("9000009"));
    ASSERT_EQ(f->LinhasMunAtendido().size(), 2);
    ASSERT_EQ(f->LinhasNASF_Acad_Saude().size(), 3);
    mensagens.clear();
    grava();
    ASSERT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
    const QString area = f->Equipe().cod_area;
    // The inner select fixes the order of the joined text, so 350950 comes first although 355030
    // was included first.
    EXPECT_EQ(valor(QStringLiteral("select list(trim(cod_mun_esf) || '/' || trim(cod_area_esf) || '/' || "
                                   "trim(seq_equipe_esf), ',') from (select * from lprax059 where cod_area = '%1' "
                                   "order by cod_mun_esf)").arg(area)),
              QStringLiteral("350950/0010/00000007,355030/0003/") + m_seqEsf);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax076 where cod_area = '%1'").arg(area)), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax077 where cod_area = '%1'").arg(area)), 3);

    mensagens.clear();
    // Opening the stored team again makes the checks below speak of what was written, not of the
    // lists edited in memory.
    abre(f->suiBtnCon, area);
    ASSERT_EQ(f->LinhasVincESF_NASF().size(), 2) << textos().join(u'|').toStdString();
    QStringList esf;
    // Adds volk_esf, which the query above does not cover.
    for (const TVincESF_NASF &v : f->LinhasVincESF_NASF())
        esf << v.cod_mun_esf + u'/' + v.cod_area_esf + u'/' + v.seq_equipe_esf + u'/' + v.volk_esf;
    // Sorted so that the order in which the rows are read back does not matter.
    esf.sort();
    EXPECT_EQ(esf, (QStringList{QStringLiteral("350950/0010/00000007/9000001"),
                                QStringLiteral("355030/0003/") + m_seqEsf + u'/' + QLatin1String(kVolk)}));
    QStringList muns, volks;
    for (const TMunAtendido &m : f->LinhasMunAtendido())
        muns << m.cod_mun_atendido;
    for (const TVincNASF_Acad_Saude &v : f->LinhasNASF_Acad_Saude())
        volks << v.volk;
    muns.sort();
    volks.sort();
    EXPECT_EQ(muns, (QStringList{QStringLiteral("350950"), QStringLiteral("354980")}));
    // The expected list has to be in sorted order too, so kVolk must sort before 2077361.
    EXPECT_EQ(volks, (QStringList{QLatin1String(kVolk), QStringLiteral("2077361"), QStringLiteral("9000009")}));
    EXPECT_EQ(f->vstVincNASF_Acad_Saude->topLevelItemCount(), 3);
}

TEST_F(Vinculos, AChangedFamilyHealthTeamOfThisBaseCannotBeBacked)
{
    // Changed while the support team is already open, so the refusal depends on the state stored
    // at the time of the include. The first test shows the other side: a team absent from lprax037
    // is accepted.
    executa(QStringLiteral("update lprax037 set statusmov = '1' where cod_area = '0003'"));
    escolheEsf(QStringLiteral("355030"), QLatin1String(kVolk), QStringLiteral("0003"), m_seqEsf);
    QTest::mouseClick(f->btnIncluiVincESF_NASF, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("A equipe ESF informada não pode ser vinculada a equipe "
                                                              "NASF pois não se encontra consistida na base local.")});
    EXPECT_TRUE(f->LinhasVincESF_NASF().isEmpty());
    EXPECT_EQ(f->edtCod_Area_ESF->text(), QStringLiteral("0003")) << "the input stays";
}

TEST_F(Vinculos, AtMostThreeHealthGymsAndOnlySomeTypesWithoutAQuestion)
{
    academia(QStringLiteral("2077361"));
    EXPECT_TRUE(textos().isEmpty()) << "a type 02 establishment is taken at once";
    // Answers one question only, with a refusal; the same establishment goes in on the next try.
    respostas = {2};
    academia(QLatin1String(kVolk));
    EXPECT_EQ(textos(), QStringList{kAcademia});
    EXPECT_EQ(f->LinhasNASF_Acad_Saude().size(), 1) << "refused on the question";
    academia(QLatin1String(kVolk));
    academia(QStringLiteral("9000009"));
    ASSERT_EQ(f->LinhasNASF_Acad_Saude().size(), 3);
    // The questions for kVolk and 9000009 left messages that would spoil the exact comparison
    // below.
    mensagens.clear();
    academia(QStringLiteral("9000008"));
    // The limit message stands alone, so a fourth establishment is turned away without the type
    // question.
    EXPECT_EQ(textos(), QStringList{kAtencao + QStringLiteral("Só pode vincular no máximo 3 VOLK.")});
    EXPECT_EQ(f->LinhasNASF_Acad_Saude().size(), 3);
    // Altering one of the three is still possible; to another's number is not.
    f->LinhasMarcadas(f->vstVincNASF_Acad_Saude);
    // Rows count from zero: this is 9000009, the last one included.
    f->MarcaLinha(f->vstVincNASF_Acad_Saude, 2, true);
    QTest::mouseClick(f->btnAlteraNASF_Acad_Saude, Qt::LeftButton);
    ASSERT_EQ(f->ModoAlteracao(), 1001108);
    f->edtVOLK_NASF_Acad_Saude->setText(QStringLiteral("2077361"));
    mensagens.clear();
    QTest::mouseClick(f->btnAlteraNASF_Acad_Saude, Qt::LeftButton);
    // Only the last message is checked, as others may come before the refusal.
    EXPECT_EQ(textos().last(), kDuplicado);
    EXPECT_EQ(f->ModoAlteracao(), 1001108) << "a refused second click keeps the mode";
    f->edtVOLK_NASF_Acad_Saude->setText(QStringLiteral("9000008"));
    // 9000008, refused above as a fourth row, is accepted here because it replaces 9000009 and the
    // count stays at three.
    QTest::mouseClick(f->btnAlteraNASF_Acad_Saude, Qt::LeftButton);
    EXPECT_EQ(f->ModoAlteracao(), 0);
    EXPECT_EQ(f->LinhasNASF_Acad_Saude().at(2).volk, QStringLiteral("9000008"));
    EXPECT_EQ(f->vstVincNASF_Acad_Saude->topLevelItem(2)->text(0), QStringLiteral("9000008"));
}

// The physical-education professional joins the minimum team of a support
// team only once the team serves a health gym.
TEST_F(Vinculos, TheHealthGymLinkLetsAPhysicalEducatorFlagTheMinimumTeam)
{
    const QString recusa = kAtencao + QStringLiteral("Esse profissional não compõe a equipe mínima ! O campo equipe "
                                                     "mínima não pode ser marcado !");
    escolheProfissional(QStringLiteral("55555555555"), QStringLiteral("262805"));
    f->ckbFl_EquipeMinima->setChecked(true);
    incluiMembro(QStringLiteral("05/03/2020"));
    EXPECT_TRUE(textos().contains(recusa)) << textos().join(u'|').toStdString();
    EXPECT_TRUE(f->LinhasProfissionais().isEmpty());
    // Nothing is saved between the two attempts, so the unsaved link in the form is enough to
    // change the outcome.
    academia(QStringLiteral("2077361"));
    mensagens.clear();
    escolheProfissional(QStringLiteral("55555555555"), QStringLiteral("262805"));
    f->ckbFl_EquipeMinima->setChecked(true);
    incluiMembro(QStringLiteral("05/03/2020"));
    // Other messages are allowed here; only this refusal must be missing.
    EXPECT_FALSE(textos().contains(recusa)) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->LinhasProfissionais().size(), 1) << textos().join(u'|').toStdString();
}

TEST_F(Vinculos, TheOtherTeamsAreaIsPaddedWhenItIsANumber)
{
    // Numbers are filled with zeros to four digits, "12" giving "0012"; text that is not a number
    // stays as typed.
    for (const auto &[typed, kept] : {std::pair{"5", "0005"}, std::pair{"12", "0012"}, std::pair{"ABC", "ABC"}}) {
        f->edtCod_Area_OutraEquipe->setText(QLatin1String(typed));
        // setText() does not emit editingFinished, so the signal is raised by hand to run the
        // padding.
        emit f->edtCod_Area_OutraEquipe->editingFinished();
        EXPECT_EQ(f->edtCod_Area_OutraEquipe->text(), QLatin1String(kept));
    }
}
