// Gathering the editor's form into the establishment record: the rules of
// single columns and sections, and the lists whose gathering does more than
// copy (vehicles numbered, carers counted, federal items kept).
#include "CargaFixture.h"

#include "uArvoreItens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Sequencia is left unset, since the numbering is what the test checks. The chassis is built from
// the plate, ABC1234 giving CHASSIABC1234, so each vehicle has its own.
TSamu Veiculo(const QString &placa, const QString &ativacao)
{
    TSamu s;
    s.unidade_id_central = QStringLiteral("3550302077345");
    s.seq_base_central = QStringLiteral("1");
    s.co_placa = placa;
    s.nu_chassi = QStringLiteral("CHASSI") + placa;
    s.data_ativ = ativacao;
    s.usuario = QStringLiteral("JOSE");
    return s;
}

} // namespace

class RegistroTest : public CargaTest {
protected:
    // A new establishment being included: the form empty.
    void inclui()
    {
        QTest::mouseClick(f->suiBtnInc, Qt::LeftButton);
        // Inside a helper a failed ASSERT leaves only the helper. The test goes on, but is still
        // marked as failed.
        ASSERT_EQ(f->OperacaoAtual(), 1);
    }
};

// The length of the typed document decides between cpf and cnpj, and with it pfpj_ind and the
// default legal nature.
TEST_F(RegistroTest, PersonKindAndLegalNature)
{
    inclui();
    // Eleven digits go to cpf with kind 1, and an empty nature becomes 4000 while 2062 is kept.
    // Other lengths, even 12 digits or nothing, take the cnpj side with kind 3, where an empty
    // nature stays empty.
    const struct {
        const char *texto, *natureza, *pfpj, *cpf, *cnpj, *coNatureza;
    } casos[] = {
        {"11144477735", "", "1", "11144477735", "", "4000"},
        {"11144477735", "2062", "1", "11144477735", "", "2062"},
        {"46395000000139", "", "3", "", "46395000000139", ""},
        {"46395000000139", "1244", "3", "", "46395000000139", "1244"},
        {"123456789012", "", "3", "", "123456789012", ""},
        {"", "", "3", "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // An input mask would filter the text given to setText, so it is removed before each case
        // and the digits go in as written.
        TfrmModBasico::DefineMascara(f->edtCpfCnpj, QString());
        f->edtCpfCnpj->setText(QString::fromLatin1(c.texto));
        f->FNaturezaJuridica = QString::fromLatin1(c.natureza);
        ASSERT_TRUE(f->PreencheRegistro());
        // Bound to the form's own record, not a copy: the next PreencheRegistro changes what it
        // shows, so it is taken anew in each round.
        const TEstabelecimento &e = f->FEstabelecimento;
        EXPECT_EQ(e.pfpj_ind, QLatin1String(c.pfpj));
        EXPECT_EQ(e.cpf, QLatin1String(c.cpf));
        EXPECT_EQ(e.cnpj, QLatin1String(c.cnpj));
        EXPECT_EQ(e.co_natureza_jur, QLatin1String(c.coNatureza));
    }
}

// All rows run on the same form, so each gathering must replace the sections of the one before and
// not add to them.
TEST_F(RegistroTest, AnswersAndSingleRowSections)
{
    inclui();
    // The philanthropy question: unanswered is one blank.
    const struct {
        // Item -1 means nothing chosen. The stored answer is the item plus one, so 0 gives "1" and
        // 1 gives "2".
        int item;
        const char *valor;
    } filantropia[] = {{-1, " "}, {0, "1"}, {1, "2"}};
    for (const auto &c : filantropia) {
        f->rdgFl_Adesao_Filantrop->DefineItemIndex(c.item);
        ASSERT_TRUE(f->PreencheRegistro());
        EXPECT_EQ(f->FEstabelecimento.Fl_Adesao_Filantrop, QLatin1String(c.valor)) << c.item;
    }

    // A bank account only with its number; infrastructure only with both
    // the internet and the fixed-telephony answers.
    f->PosicionaCombo(f->cmbBancos, QStringLiteral("001"));
    // Bank and agency stay filled for all the rows below; they alone don't produce an account.
    f->edtAgencia->setText(QStringLiteral("1234"));
    // An account of two blanks counts as missing. Rows one and two each lack one of the two
    // answers and give no infrastructure; rows three and four have both. Connection type item 2 is
    // stored as "3", and item -1 as empty text.
    const struct {
        const char *conta;
        int internet, fixa, tipo;
        int contas, infra;
        const char *tpConexao;
    } secoes[] = {
        {"  ", 0, -1, 2, 0, 0, ""},
        {"12345", -1, 0, 2, 1, 0, ""},
        {"12345", 0, 1, 2, 1, 1, "3"},
        {"12345", 1, 0, -1, 1, 1, ""},
    };
    for (const auto &c : secoes) {
        SCOPED_TRACE(c.conta);
        f->edtContaCorrente->setText(QString::fromLatin1(c.conta));
        f->rdgFL_ConexaoInternet->DefineItemIndex(c.internet);
        f->rdgFL_TelefoniaFixa->DefineItemIndex(c.fixa);
        f->rdgTP_ConexaoInternet->DefineItemIndex(c.tipo);
        ASSERT_TRUE(f->PreencheRegistro());
        const TEstabelecimento &e = f->FEstabelecimento;
        // Stays at 1 through the last three rows, which shows that repeated gathering doesn't pile
        // up accounts. It also guards the access to element 0 below.
        ASSERT_EQ(e.ContasCorrentes.size(), c.contas);
        if (c.contas) {
            EXPECT_EQ(e.ContasCorrentes[0].cod_banco, QStringLiteral("001"));
            EXPECT_EQ(e.ContasCorrentes[0].num_agenc, QStringLiteral("1234"));
        }
        ASSERT_EQ(e.InfraEstrutura.size(), c.infra);
        if (c.infra) {
            EXPECT_EQ(e.InfraEstrutura[0].tp_conexaointernet, QLatin1String(c.tpConexao));
        }
        EXPECT_EQ(e.cd_comp_final, QStringLiteral("999999"));
        EXPECT_EQ(e.nivel_dep, QStringLiteral("1"));
    }
}

// The vehicles are numbered by their place in the list at every save.
TEST_F(RegistroTest, MobileUnitsNumberedInListOrder)
{
    TEstabelecimento e = Exemplo();
    e.Samu = {Veiculo(QStringLiteral("ABC1234"), QStringLiteral("02/01/2014")),
              Veiculo(QStringLiteral("DEF5678"), QStringLiteral("03/01/2014")),
              Veiculo(QStringLiteral("GHI9012"), QStringLiteral("04/01/2014"))};
    const QString chave = gravaExemplo(e);
    // Reopened from the database, so the vehicles in the list are the stored ones and not the
    // objects built above.
    abre(2, chave);
    ASSERT_EQ(RegistrosArvore<TSamu>(f->vstSamu).size(), 3);
    ASSERT_TRUE(f->PreencheRegistro());
    QStringList sequencias, placas;
    for (const TSamu &s : f->FEstabelecimento.Samu)
        sequencias << s.Sequencia, placas << s.co_placa;
    EXPECT_EQ(sequencias, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(placas, (QStringList{"ABC1234", "DEF5678", "GHI9012"}));

    // The first one gone: the others move up.
    auto *arvore = qobject_cast<TArvoreItens *>(f->vstSamu);
    ASSERT_NE(arvore, nullptr);
    // Deletion works on marked rows, so row 0, ABC1234, is marked first and then removed by
    // ExcluiNosMarcados.
    arvore->DefineMarcado(0, true);
    ASSERT_TRUE(ExcluiNosMarcados(f->vstSamu));
    ASSERT_TRUE(f->PreencheRegistro());
    sequencias.clear();
    placas.clear();
    for (const TSamu &s : f->FEstabelecimento.Samu)
        sequencias << s.Sequencia, placas << s.co_placa;
    // Numbers follow the current position and not the earlier value: DEF5678 goes from 2 to 1 and
    // GHI9012 from 3 to 2.
    EXPECT_EQ(sequencias, (QStringList{"1", "2"}));
    EXPECT_EQ(placas, (QStringList{"DEF5678", "GHI9012"}));
}

// Two residences and three professionals: three carers in both, and the
// counts below the professionals.
TEST_F(RegistroTest, ResidencesCountTheirProfessionals)
{
    TEstabelecimento e = Exemplo();
    // A copy, so changing its number and name leaves the first residence as it was.
    TResidenciaTerapeutica segunda = e.ResidenciasTerapeuticas.first();
    segunda.sq_residencia = QStringLiteral("2");
    segunda.nm_referencia = QStringLiteral("Residência Jatobá");
    e.ResidenciasTerapeuticas << segunda;
    insere("lprax018", {{"prof_id", "0000000000000002"}, {"cpf_prof", "22233344405"}, {"nome_prof", "JOAO"},
                        {"cod_mun", "355030"}});
    // One copy is changed and appended twice. The list ends with the example's own row, the same
    // residence with professional 2, and residence 2 with professional 1.
    TProfResTerap p = e.ProfResTerap.first();
    p.prof_id = QStringLiteral("0000000000000002");
    e.ProfResTerap << p;
    p.sq_residencia = QStringLiteral("2");
    p.prof_id = QStringLiteral("0000000000000001");
    e.ProfResTerap << p;
    const QString chave = gravaExemplo(e);
    abre(2, chave);
    EXPECT_EQ(f->lblTotProfRes->text(), QStringLiteral("3"));
    // No row here has the code this label counts, but the list isn't empty, so it shows "0" and
    // not a blank.
    EXPECT_EQ(f->lblNumCuidRes->text(), QStringLiteral("0"));
    EXPECT_EQ(f->cmbResTerap->count(), 2);
    ASSERT_TRUE(f->PreencheRegistro());
    ASSERT_EQ(f->FEstabelecimento.ResidenciasTerapeuticas.size(), 2);
    for (const TResidenciaTerapeutica &r : f->FEstabelecimento.ResidenciasTerapeuticas) {
        // The number is the size of the whole professionals list, not a count by residence: the
        // second residence was given one row above and still gets 3.
        EXPECT_EQ(r.nu_cuidadores, QStringLiteral("3"));
        // The gathered residences carry neither the establishment's key nor the professional's
        // cpf.
        EXPECT_TRUE(r.unidade_id.isEmpty());
        EXPECT_TRUE(r.cpf_prof.isEmpty());
    }
    EXPECT_EQ(f->FEstabelecimento.ProfResTerap.size(), 3);
}

// A federal accreditation comes back with its type; a local one added
// beside it follows it; the save keeps both.
TEST_F(RegistroTest, FederalAccreditationsKept)
{
    const QString chave = gravaExemplo(Exemplo());
    abre(2, chave);
    ASSERT_EQ(RegistrosArvore<THabilitacao>(f->vstHabilitacoes).size(), 1);
    // Type "2" sets it apart from the stored item, whose type "1" must come back unchanged after
    // the save.
    THabilitacao local;
    local.unidade_id = chave;
    local.co_habilitacao = QStringLiteral("0102");
    local.tp_habilitacao = QStringLiteral("2");
    local.cmpt_inicial = QStringLiteral("02/2015");
    local.nu_portaria = QStringLiteral("PT 20");
    local.qt_leitos = QStringLiteral("0");
    local.dt_lancamento = QStringLiteral("01/02/2015");
    ASSERT_TRUE(AdicionaNo(f->vstHabilitacoes, local, false, true));
    // The code's description row is added after the editor was opened but before the save.
    insere("nprax051", {{"cd_habilitacao", "0102"}, {"ds_habilitacao", "LOCAL"}, {"tp_habilitacao", "2"}});
    ASSERT_TRUE(gravaFormulario()) << log().toStdString();
    // Order matters to the checks below: the stored item comes first and the one added in the list
    // follows it.
    const QList<THabilitacao> &h = f->FEstabelecimento.Habilitacoes;
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].co_habilitacao, QStringLiteral("0101"));
    EXPECT_EQ(h[0].tp_habilitacao, QStringLiteral("1"));
    EXPECT_EQ(h[0].nu_portaria, QStringLiteral("PT 10"));
    EXPECT_EQ(h[1].co_habilitacao, QStringLiteral("0102"));
    // Counts the rows in the table, so both items are known to have been written and not just held
    // in the record.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax045 where unidade_id = '") + chave + u'\''), 2);
}

// The coordinates and evaluation marks, which no control shows, survive a
// save that changed the page.
TEST_F(RegistroTest, GeographicColumnsKept)
{
    const QString chave = gravaExemplo(Exemplo());
    // In SQL, joining with a null gives null, so one lost column would spoil the whole text. A
    // single comparison therefore covers all six columns.
    const QString sql = QStringLiteral("select nu_latitude || '|' || nu_longitude || '|' || dt_atu_geo || '|' || "
                                       "no_usuario_geo || '|' || ind_avalia || '|' || StAvaliacaoPNass "
                                       "from lprax004 where unidade_id = '") + chave + u'\'';
    const QString antes = valor(sql);
    // Makes sure there is something to lose: without it, two empty results would compare as equal
    // at the end.
    ASSERT_TRUE(antes.startsWith(QStringLiteral("-23.5505|-46.6333|")));
    abre(2, chave);
    // A real change on the page, checked in the last lines, proves that the save rewrote the row
    // and that the other columns didn't survive merely because nothing was written.
    f->edtTelefone->setText(QStringLiteral("1140000000"));
    ASSERT_TRUE(gravaFormulario());
    EXPECT_EQ(valor(sql), antes);
    EXPECT_EQ(valor(QStringLiteral("select telefone from lprax004 where unidade_id = '") + chave + u'\''),
              QStringLiteral("1140000000"));
}
