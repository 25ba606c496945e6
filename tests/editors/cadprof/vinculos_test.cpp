// The link rules of the links panel, one table of links typed into it, and
// the module cascade of a changed link code.
#include "CadProfFixture.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDlgPadrao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Prefix of the refusals compared below, carriage return included. The message of a failed cascade
// starts differently and is spelled out in its own test.
const QString A = QStringLiteral("ATENÇÃO : \r");

// One row of the table: a change to an otherwise default link and the message it must bring.
struct CasoVinculo {
    const char *nome;
    // Gets a new default link in each case, so it sets only the fields its rule looks at and
    // cannot affect the next case.
    std::function<void(LinkTeste &)> muda;
    QString mensagem; // empty: the link enters the grid
    // Optional preparation of the base. It is empty by default and must be tested before the call,
    // because calling an empty std::function throws.
    std::function<void(CadProfBase &)> antes = {};
};

} // namespace

// Runs each case on a new professional with an empty grid, so the row count alone tells whether
// the link was taken: 1 for accepted, 0 for refused. A new rule needs only a new entry in the
// table.
TEST_F(CadProfTest, TableOfLinkRules)
{
    const std::vector<CasoVinculo> casos = {
        {"valid link", [](LinkTeste &) {}, QString()},
        {"cbo 223150", [](LinkTeste &l) { l.cbo = QStringLiteral("223150"); },
         A + QStringLiteral("Não é permitido incluir / alterar vínculo utilizando esse CBO.")},
        {"cbo 1999A1", [](LinkTeste &l) { l.cbo = QStringLiteral("1999A1"); },
         A + QStringLiteral("Não é permitido incluir / alterar vínculo utilizando esse CBO provisório.")},
        {"hours 0 0 empty",
         [](LinkTeste &l) {
             // Zeros are well-formed hours, so the general message is expected; the letter in the
             // next case brings the message of the outpatient field instead.
             l.amb = QStringLiteral("0");
             l.hosp = QStringLiteral("0");
         },
         A + QStringLiteral("Carga horária inválida.")},
        {"letter in outpatient hours", [](LinkTeste &l) { l.amb = QStringLiteral("2A"); },
         A + QStringLiteral("Carga horária ambulatorial inválida.")},
        {"cbo 2628 with hospital hours",
         [](LinkTeste &l) {
             l.cbo = QStringLiteral("262810");
             l.wux = QStringLiteral("N");
             // The outpatient hours are emptied so that the hospital hours are the only ones this
             // case sets.
             l.amb.clear();
             l.hosp = QStringLiteral("4");
         },
         A + QStringLiteral("Esse CBO não pode ter Carga Horária Hospitalar.")},
        {"cbo 2628 without hospital hours",
         [](LinkTeste &l) {
             // The counterpart of the case above: the same code with outpatient hours only must be
             // accepted, so the rule is about the hours and not the code.
             l.cbo = QStringLiteral("262810");
             l.wux = QStringLiteral("N");
             l.amb = QStringLiteral("10");
         },
         QString()},
        // The mask takes digits only: an unfinished date is no date.
        {"entry date unfinished", [](LinkTeste &l) { l.entrada = QStringLiteral("01/02/"); },
         A + QStringLiteral("Data de entrada do profissional inválida.")},
        {"entry date 31/02/2015", [](LinkTeste &l) { l.entrada = QStringLiteral("31/02/2015"); },
         A + QStringLiteral("Data de entrada do profissional inválida.")},
        {"entry date blank", [](LinkTeste &l) { l.entrada = QStringLiteral("  /  /    "); },
         A + QStringLiteral("A data de entrada do profissional deve ser informada.")},
        {"ending date without reason", [](LinkTeste &l) { l.desligamento = QStringLiteral("01/03/2015"); },
         A + QStringLiteral("Para desligamento do profissional, a data e o motivo de desligamento devem ser "
                            "informados.")},
        {"reason without ending date", [](LinkTeste &l) { l.motivo = QStringLiteral("01"); },
         A + QStringLiteral("Para desligamento do profissional, a data e o motivo de desligamento devem ser "
                            "informados.")},
        {"deactivated detail on a new link", [](LinkTeste &l) { l.ind = QStringLiteral("010102"); },
         A + QStringLiteral("O detalhamento do vínculo informado está desativado. Por favor escolha outro ativo.")},
        {"no establishment", [](LinkTeste &l) { l.unidade.clear(); },
         A + QStringLiteral("Estabelecimento não informado.")},
        {"public link, CPF in the two-public-links list without the key",
         [](LinkTeste &l) {
             // This case and the next use the same occupation, link detail and council data. Since
             // the next one is accepted, those fields cannot be the reason for this refusal.
             l.cbo = QStringLiteral("225125");
             l.ind = QStringLiteral("010100");
             l.amb = QStringLiteral("20");
             l.conselho = QStringLiteral("71");
             l.registro = QStringLiteral("123456");
             l.ufCrm = QStringLiteral("SP");
         },
         A + QStringLiteral("Esse vínculo não pode ser incluído, pois o profissional consta no arquivo de Prof. com 2 "
                            "vínculos públicos com esfera administrativa e IBGE diferentes."),
         [](CadProfBase &b) {
             // The CPF is the professional's, but the establishment 9999999 and the municipality
             // 350950 are not those of the row that lets the next case through. Being listed
             // without a matching key is what refuses the link.
             b.executa(QStringLiteral("insert into nprax078 (cpf_prof, co_volk, co_esfera_administrativa, "
                                      "co_municipio_gestor) values ('52998224725', '9999999', '03', '350950')"));
         }},
        {"public link, CPF in the list with the key",
         [](LinkTeste &l) {
             l.cbo = QStringLiteral("225125");
             l.ind = QStringLiteral("010100");
             l.conselho = QStringLiteral("71");
             l.registro = QStringLiteral("123456");
             l.ufCrm = QStringLiteral("SP");
         },
         QString(),
         [](CadProfBase &b) {
             // Same CPF and same sphere '03' as before, now with establishment 2688573 and
             // municipality 355030: the key matches and the link enters.
             b.executa(QStringLiteral("insert into nprax078 (cpf_prof, co_volk, co_esfera_administrativa, "
                                      "co_municipio_gestor) values ('52998224725', '2688573', '03', '355030')"));
         }},
    };
    for (const CasoVinculo &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the row that an earlier case put in; otherwise it would still be there for the
        // cases that follow.
        executa(QStringLiteral("delete from nprax078"));
        if (c.antes)
            c.antes(*this);
        // Drops whatever the previous case left in the form. The base is prepared before this
        // point, so the new entry starts with the lists already in place.
        f->CancelaEdicao();
        opera(1);
        preencheValido();
        LinkTeste l;
        c.muda(l);
        mensagens.clear();
        // A link with no establishment is reached by typing a complete one with the hospital and
        // then blanking only that choice. The add button is clicked directly, so the missing
        // establishment is the one thing left to refuse.
        if (l.unidade.isEmpty()) {
            LinkTeste semEstab = l;
            semEstab.unidade = QString::fromLatin1(kHospital);
            digitaVinculo(semEstab);
            f->LimpaVinculo();
            digitaVinculo(semEstab);
            f->EscolheEstabelecimento(QString(), QString(), QString(), QString());
            QTest::mouseClick(f->btnIncVinculo, Qt::LeftButton);
        } else {
            incluiVinculo(l);
        }
        const int linhas = f->ModeloAtivos()->Quantidade();
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(linhas, 1) << textos().join(u'|').toStdString();
        } else {
            EXPECT_EQ(linhas, 0);
            // Only the last message is compared, so earlier ones do not matter. With no message at
            // all the index is -1 and value gives an empty text, which fails the check without
            // reading outside the list.
            EXPECT_EQ(textos().value(textos().size() - 1), c.mensagem) << textos().join(u'|').toStdString();
        }
    }
}

// The flag is part of what makes a link distinct: the same link with another flag is a second row,
// while an exact repetition is refused.
TEST_F(CadProfTest, TwoRowsDifferingOnlyInTheWuxFlagAreBothAllowed)
{
    opera(1);
    preencheValido();
    incluiVinculo(LinkTeste{});
    LinkTeste n;
    n.wux = QStringLiteral("N");
    incluiVinculo(n);
    EXPECT_EQ(f->ModeloAtivos()->Quantidade(), 2) << textos().join(u'|').toStdString();
    mensagens.clear();
    // The very link just added, flag included, so this time the count must stay at 2.
    incluiVinculo(n);
    EXPECT_EQ(f->ModeloAtivos()->Quantidade(), 2);
    EXPECT_TRUE(mostrou(A + QStringLiteral("Dados já cadastrados.")));
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    // The base must keep the two apart as well, not only the grid.
    EXPECT_EQ(linhas(QStringLiteral("lprax021")), 2);
}

// A detail deactivated after the link was made stays on it when the link is
// altered.
TEST_F(CadProfTest, DeactivatedDetailIsKeptOnAlteration)
{
    // The link is saved while its detail is still active and the detail is switched off
    // afterwards. In the table above, a new link with a deactivated detail is refused.
    gravaProfissional();
    executa(QStringLiteral("update nprax058 set st_habilitado = 'N' where ind_vinc = '010101'"));
    opera(2, QString::fromLatin1(kCpf));
    marca(0);
    // The same button serves twice: the first click opens the marked row for alteration, the
    // second applies it.
    QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
    ASSERT_EQ(f->EstadoAlteracaoVinculo(), 1002010);
    f->edtCargaHorAmb->setText(QStringLiteral("25"));
    QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
    // Back to 0 means the alteration was accepted and closed; a refusal would leave it open.
    EXPECT_EQ(f->EstadoAlteracaoVinculo(), 0) << textos().join(u'|').toStdString();
    EXPECT_EQ(f->ModeloAtivos()->Registro(0).cg_horaamb, QStringLiteral("25"));
}

namespace {

// The fixture's professional stored, with his hospital link used by a team.
void EquipeComVinculo(CadProfBase &b)
{
    // The lprax038 row repeats the establishment, 322205, 010101 and the flag S, and this is what
    // ties the team to the link. Both tests call this after storing the professional, and a change
    // to the link's values must be made here too.
    b.executa({QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"),
               QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, tp_equipe, unidade_id, "
                              "nm_referencia, usuario) values ('355030', '0001', 1, '01', '3550302688573', "
                              "'EQUIPE AZUL', 'TESTE')"),
               QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                              "ind_vinc, tp_wux_nao_wux, usuario) values ('355030', '0001', 1, '0000052998224725', "
                              "'3550302688573', '322205', '010101', 'S', 'TESTE')")});
}

} // namespace

TEST_F(CadProfTest, ModuleCascadeAsksAndWritesOnlyOnOk)
{
    gravaProfissional();
    EquipeComVinculo(*this);
    // Loads the professional again on each call, so the second run starts from what the base holds
    // and not from the cancelled alteration. The answers are queued just before the click that
    // applies the change, so they go to the questions of that click.
    const auto alteraFlag = [this](std::deque<int> respostasDadas) {
        f->CancelaEdicao();
        opera(2, QString::fromLatin1(kCpf));
        marca(0);
        QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
        f->rdgVinculoWux->DefineItemIndex(1);
        mensagens.clear();
        respostas = std::move(respostasDadas);
        QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
    };
    // "Cancelar" to the cascade question: nothing changes anywhere.
    alteraFlag({mrOk, mrCancel});
    EXPECT_TRUE(mostrou(A + QStringLiteral("\rEsse profissional com esse vínculo já se encontra cadastrado no Módulo "
                                           "Equipe.\r\rEssas alterações também serão refletidas nesse módulo.\r\rTodas "
                                           "as alterações serão realizadas agora, confirma ? ")))
        << textos().join(u'|').toStdString();
    // mrOk answered the question before this one and mrCancel the cascade itself, so both tables
    // must still have S.
    EXPECT_EQ(valor(QStringLiteral("select tp_wux_nao_wux from lprax038")), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("select tp_wux_nao_wux from lprax021 where prof_id = '0000052998224725'")),
              QStringLiteral("S"));
    // OK: the team row and the link change together.
    alteraFlag({});
    // No save is called in this test: the cascade writes the team row and the link at once, as its
    // question announces.
    EXPECT_EQ(valor(QStringLiteral("select tp_wux_nao_wux from lprax038")), QStringLiteral("N"))
        << textos().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select tp_wux_nao_wux from lprax021 where prof_id = '0000052998224725'")),
              QStringLiteral("N"));
    // Changing the flag must leave one open period for the professional: neither none nor a second
    // one beside the old.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax068 where prof_id = '0000052998224725' "
                                   "and dt_desligamento is null")),
              1);
    // The grid has to follow the base, or a later save would put the old flag back.
    EXPECT_EQ(f->ModeloAtivos()->Registro(0).tp_wux_nao_wux, QStringLiteral("N"));
}

// A cascade whose write fails leaves the grid, the link and the team rows
// as they were: the following save cannot split them.
TEST_F(CadProfTest, FailedCascadeLeavesGridAndBaseAsTheyWere)
{
    gravaProfissional();
    EquipeComVinculo(*this);
    // The trigger stops the link's insert and leaves the team table free to be written, so an N
    // found there later would mean that half of the cascade was kept.
    executa({QStringLiteral("create exception e_falha_teste 'falha de teste'"),
             QStringLiteral("create trigger t_falha_teste for lprax021 before insert as begin exception "
                            "e_falha_teste; end")});
    opera(2, QString::fromLatin1(kCpf));
    marca(0);
    QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
    f->rdgVinculoWux->DefineItemIndex(1);
    mensagens.clear();
    QTest::mouseClick(f->btnAltVinculo, Qt::LeftButton);
    EXPECT_TRUE(mostrou(QStringLiteral("ATENÇÃO : erro ao atualizar módulo"))) << textos().join(u'|').toStdString();
    // The grid is as important as the base here: with N left in it, the next save would write N
    // for the link while the team still has S.
    EXPECT_EQ(f->ModeloAtivos()->Registro(0).tp_wux_nao_wux, QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("select tp_wux_nao_wux from lprax038")), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("select tp_wux_nao_wux from lprax021 where prof_id = '0000052998224725'")),
              QStringLiteral("S"));
    // The next save writes the link as the team has it.
    executa(QStringLiteral("drop trigger t_falha_teste"));
    // The failed alteration is abandoned by hand: the state goes back to 0 and the entry fields
    // are emptied before the save.
    f->DefineAlteracaoVinculo(0);
    f->LimpaVinculo();
    ASSERT_TRUE(grava()) << textos().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select tp_wux_nao_wux from lprax021 where prof_id = '0000052998224725'")),
              QStringLiteral("S"));
}

// The establishment's name of the link reads from its start, and whole on a
// laptop's screen: the field is not cut to the end of the name.
TEST_F(CadProfTest, TheLinksEstablishmentNameShowsFromItsStartAndWhole)
{
    // A maximised window may not take the size asked for, so it is first put back to the normal
    // state.
    f->setWindowState(Qt::WindowNoState);
    f->resize(1366, 700);
    opera(1);
    preencheValido();
    digitaVinculo(LinkTeste{});
    QLineEdit *nome = f->edtNmFantasia;
    ASSERT_EQ(nome->text(), QStringLiteral("HOSPITAL MUNICIPAL SAO JOSE"));
    // A line edit scrolls to keep its cursor in view, so a cursor at 0 shows the start of the
    // name.
    EXPECT_EQ(nome->cursorPosition(), 0);
    // The layout must have been applied before the width is read.
    QApplication::processEvents();
    // The width of the text plus 8 pixels of slack, since the field's own width also covers its
    // frame and margins.
    EXPECT_GE(nome->width(), nome->fontMetrics().horizontalAdvance(nome->text()) + 8) << nome->width();
}
