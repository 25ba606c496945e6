// Saving and deleting in the establishment editor, driven through its
// toolbar and Gravar: the key each operation writes under and the history
// base following a changed key, the in-use mark of the establishment
// opened, and the deletion of a whole establishment.
#include "GravacaoFixture.h"

#include "uDlgPadrao.h"
#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uTipos.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kGravado = QStringLiteral("Gravação efetuada.");
const QString kVolk = QStringLiteral("2077345");
// A key is the municipality followed by the registry number: 355030 and 2077345 make
// 3550302077345. The expected keys further down are built the same way.
const QString kChave = QStringLiteral("3550302077345");

// History rows of one establishment in two competences.
QStringList HistoricoDe(const QString &chave, const QString &volk)
{
    QStringList sqls;
    // One row per competence, so the history checks below expect a count of 2 under whichever key
    // the establishment ends with. A competence added here changes that count.
    for (const char *cmpt : {"201507", "201508"})
        sqls << QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, cmpt_ini, cmpt_fim) values "
                               "('%1', '%2', '355030', '%3', '999912')")
                    .arg(chave, volk, QString::fromLatin1(cmpt));
    return sqls;
}

} // namespace

// The establishments of these tests pass the pre-save checks: the nature of
// organisation they give is in its list, and a blank registry number is
// taken from a manager that does not send its base itself.
class Gravacao : public GravacaoTest {
protected:
    void SetUp() override
    {
        GravacaoTest::SetUp();
        // The code may be in the table already, hence update or insert. A combo filled by the base
        // SetUp would lack a new row, so it is loaded again afterwards and Escolhe can find 01.
        executa(QStringLiteral("update or insert into nprax008 (cod_natorg, descricao) values "
                               "('01', 'ADMINISTRACAO DIRETA')"));
        f->CarregaComboCodigos(f->cmbNatOrg, 1001090);
    }
    // The manager is read, changed in one field and stored, so that its municipality and the rest
    // keep their values. Nothing in these tests sets the field back, and the rows without a
    // number, which call this, stand last in their tables.
    void gestorSemEnvio()
    {
        TGestor gestor;
        cons->RetornaGestor(gestor);
        gestor.EnviaBaseNacional = QStringLiteral("N");
        cons->AtribuiGestor(gestor);
    }
};

// ---- The keys of the save ------------------------------------------------------

TEST_F(Gravacao, IncluirWritesUnderTheManagersMunicipalityAndTheNumberOrAProvisionalKey)
{
    const struct {
        const char *caso;
        QString volk;
    } casos[] = {{"number given", QStringLiteral("1234579")}, {"number blank", QString()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Asked before the save, because afterwards the key is taken. Asking does not use it up:
        // the row without a number must end up under this same value.
        const QString provisoria = cad->NovoUnidadeId();
        abre(f->suiBtnInc, QString());
        ASSERT_EQ(f->OperacaoAtual(), 1);
        Digita(f->edtNoVolk, c.volk);
        Digita(f->edtRazaoSocial, QStringLiteral("Prefeitura de São Paulo"));
        Digita(f->edtNomeFantasia, QString::fromUtf8("Unidade Básica %1").arg(c.volk.isEmpty() ? "Sem Número" : "Ação"));
        f->edtCdMun->setText(QStringLiteral("355030"));
        f->edtNomeMun->setText(QStringLiteral("SAO PAULO"));
        Digita(f->edtCep, QStringLiteral("01301000"));
        Escolhe(f->cmbTpUnidade, QStringLiteral("05"));
        Escolhe(f->cmbEsferaAdm, QStringLiteral("03"));
        Escolhe(f->cmbAtivEnsino, QStringLiteral("04"));
        Escolhe(f->cmbNatOrg, QStringLiteral("01"));
        Digita(f->edtLogradouro, QStringLiteral("Rua da Consolação"));
        Digita(f->edtNoLogradouro, QStringLiteral("100"));
        Digita(f->edtBairro, QStringLiteral("Cerqueira César"));
        f->edtCnpjMant->setText(QStringLiteral("46395000000139"));
        for (TRadioGroup *g : {f->rdgFL_ConexaoInternet, f->rdgTP_ConexaoInternet, f->rdgFL_TelefoniaFixa,
                               f->rdgFL_TelefoniaMovel})
            g->DefineItemIndex(0);
        if (c.volk.isEmpty())
            gestorSemEnvio();
        mensagens.clear();
        grava();
        EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
        EXPECT_EQ(f->OperacaoAtual(), 0) << "an Incluir ends with its save";
        EXPECT_FALSE(f->suiBtnGravar->isVisible());
        // The row is looked up by its name, since the key is what the test wants to learn. A name
        // typed as "Unidade Básica Ação" is stored without accents, and upper() evens out the
        // case.
        const QString nome = c.volk.isEmpty() ? QStringLiteral("UNIDADE BASICA SEM NUMERO")
                                              : QStringLiteral("UNIDADE BASICA ACAO");
        const QString chave = valor1(QStringLiteral("select unidade_id from lprax004 where upper(nome_fanta) = :p"), nome);
        // Without a number the provisional key is used. With one, the key is codmungest followed
        // by the number; the municipality is read back from the row and not from edtCdMun, because
        // it is the manager's that counts.
        if (c.volk.isEmpty())
            EXPECT_EQ(chave, provisoria);
        else
            EXPECT_EQ(chave, valor1(QStringLiteral("select codmungest from lprax004 where unidade_id = :p"), chave)
                                 + c.volk);
        EXPECT_EQ(valorHistorico(QStringLiteral("select count(*) from lprax004")), QStringLiteral("0"))
            << "the history base is untouched";
    }
}

TEST_F(Gravacao, AlterarKeepsTheKeyOrMovesTheEstablishmentAndItsHistoryToTheNewOne)
{
    // A key given without a registry number is not made of municipality and number, so the row has
    // to be stored under it explicitly.
    const QString provisoriaAntiga = QStringLiteral("SP1A2B3C4D000000000000000000001");
    // Number and municipality both take part in the key, so changing either moves the row: 355030
    // with 2077361 gives 3550302077361, and 350950 with the old number gives 3509502077345.
    // Without a number, a changed municipality calls for a new provisional key.
    const struct {
        const char *caso;
        QString volkCarga;    // registry number of the establishment opened
        QString volkNovo;     // typed into edtNoVolk
        QString municipio;    // edtCdMun after the change
        bool provisoria;      // the key expected is a new provisional one
        QString esperada;     // otherwise this key
    } casos[] = {
        {"nothing changed", kVolk, kVolk, QStringLiteral("355030"), false, kChave},
        {"number changed", kVolk, QStringLiteral("2077361"), QStringLiteral("355030"), false,
         QStringLiteral("3550302077361")},
        {"municipality changed", kVolk, kVolk, QStringLiteral("350950"), false, QStringLiteral("3509502077345")},
        {"no number, municipality changed", QString(), QString(), QStringLiteral("350950"), true, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString antiga = c.volkCarga.isEmpty() ? provisoriaAntiga : kChave;
        gravaEstabelecimento(c.volkCarga, QStringLiteral("HOSPITAL SAO JOSE"), antiga);
        executaHistorico(HistoricoDe(antiga, c.volkCarga));

        abre(f->suiBtnAlt, antiga);
        ASSERT_EQ(f->OperacaoAtual(), 2);
        ASSERT_EQ(f->edtNomeFantasia->text(), QStringLiteral("HOSPITAL SAO JOSE"));
        Digita(f->edtNoVolk, c.volkNovo);
        f->edtCdMun->setText(c.municipio);
        // The postal code of the municipality.
        Digita(f->edtCep, c.municipio == QLatin1String("350950") ? QStringLiteral("13010000")
                                                                  : QStringLiteral("01301000"));
        if (c.volkNovo.isEmpty())
            gestorSemEnvio();
        const QString esperada = c.provisoria ? cad->NovoUnidadeId() : c.esperada;
        mensagens.clear();
        grava();
        EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
        EXPECT_EQ(f->OperacaoAtual(), 2) << "an Alterar stays open after its save";

        // A total of one shows that the row was moved; a copy under the new key would leave two.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax004")), QStringLiteral("1"));
        EXPECT_EQ(valor(QStringLiteral("select unidade_id from lprax004")), esperada);
        EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax004 where unidade_id = :p"), esperada, true),
                  QStringLiteral("2"))
            << "the history follows the key";
        if (esperada != antiga) {
            EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax004 where unidade_id = :p"), antiga, true),
                      QStringLiteral("0"));
            // A second save of the same operation rewrites under the new key.
            mensagens.clear();
            // The old key is gone from both bases by now, so this save must take the key written
            // by the first one as its starting point.
            grava();
            EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
            EXPECT_EQ(valor(QStringLiteral("select unidade_id from lprax004")), esperada);
            EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax004 where unidade_id = :p"), esperada, true),
                      QStringLiteral("2"));
        }

        // The next row stores an establishment of its own and counts the whole table, so both
        // bases are emptied here, once the edit has been cancelled.
        f->CancelaEdicao();
        executa(QStringLiteral("delete from lprax004"));
        executaHistorico({QStringLiteral("delete from lprax004")});
    }
}

// ---- The in-use mark -----------------------------------------------------------

TEST_F(Gravacao, TheInUseMarkIsTakenByAlterarAndExcluirAndReleasedByWhatEndsThem)
{
    gravaEstabelecimento(kVolk, QStringLiteral("HOSPITAL SAO JOSE"));
    const QString usuario = QString::fromLatin1(kUsuarioTeste);

    abre(f->suiBtnCon, kChave);
    EXPECT_EQ(f->edtNomeFantasia->text(), QStringLiteral("HOSPITAL SAO JOSE"));
    EXPECT_EQ(emUso(kVolk), QString()) << "Consultar takes no mark";

    // Each way out of an Alterar releases the mark.
    const struct {
        // Each entry leaves an Alterar in its own way, and the loop then checks that the mark is
        // gone. The entry for Gravar also checks in between that the save alone does not end the
        // hold: it lasts until Cancelar.
        const char *caso;
        std::function<void()> sai;
    } saidas[] = {
        {"next operation", [&] { abre(f->suiBtnCon, QString()); }},
        {"Cancelar", [&] { QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton); }},
        {"Sair", [&] {
             QTest::mouseClick(f->suiBtnSair, Qt::LeftButton);
             // Sair takes the window off the screen, so it is shown again for the next entry to
             // click its buttons.
             f->show();
         }},
        {"Gravar, then Cancelar", [&] {
             grava();
             EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
             // The editor stays on the establishment and holds it again.
             EXPECT_EQ(emUso(kVolk), usuario);
             QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
         }},
    };
    for (const auto &s : saidas) {
        SCOPED_TRACE(s.caso);
        abre(f->suiBtnAlt, kChave);
        ASSERT_EQ(f->OperacaoAtual(), 2);
        EXPECT_EQ(emUso(kVolk), usuario);
        mensagens.clear();
        s.sai();
        EXPECT_EQ(emUso(kVolk), QString());
        // Called after the check, so that it cannot be what released the mark.
        f->CancelaEdicao();
    }

    // Excluir holds the mark while it asks; declined, the mark goes.
    QString durante;
    // The mark has to be read while the question is being asked, because it is gone again once
    // abre returns. This handler therefore takes the place of the usual one: type 4 is the
    // question of the deletion, and the answer 2 declines it. Messages are still collected.
    TfrmDlgPadrao::DefineManipuladorMensagem([&](int tipo, const QString &texto) {
        mensagens << qMakePair(tipo, texto);
        if (tipo == 4)
            durante = emUso(kVolk);
        return 2;
    });
    abre(f->suiBtnExc, kChave);
    EXPECT_EQ(durante, usuario);
    EXPECT_EQ(emUso(kVolk), QString());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax004")), QStringLiteral("1")) << "declined";
}

TEST_F(Gravacao, ADeactivatedEstablishmentIsNotOpenedForAlterar)
{
    gravaEstabelecimento(kVolk, QStringLiteral("HOSPITAL SAO JOSE"));
    executa({QStringLiteral("update lprax004 set cd_motivo_desab = '01'")});
    mensagens.clear();
    abre(f->suiBtnAlt, kChave);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.first().first, 3);
    // Just the beginning is compared: after "01 - " comes the description of the reason, which
    // depends on what the base holds for it.
    EXPECT_TRUE(mensagens.first().second.startsWith(
        QStringLiteral("ATENÇÃO : \r\rESTABELECIMENTO DESATIVADO.\r\rMOTIVO : 01 - ")))
        << mensagens.first().second.toStdString();
    // Refused means that no operation began and that nothing of the establishment stays in the
    // form, although its record had been read.
    EXPECT_EQ(f->OperacaoAtual(), 0);
    EXPECT_EQ(f->edtNomeFantasia->text(), QString());
    EXPECT_EQ(f->edtRazaoSocial->text(), QString());
    EXPECT_EQ(f->edtNoVolk->text(), QString());
    // The read marked it before the refusal; the next operation releases
    // it like any other.
    abre(f->suiBtnCon, QString());
    EXPECT_EQ(emUso(kVolk), QString()) << "no mark is left on a deactivated establishment";
}

// ---- Excluir --------------------------------------------------------------------

TEST_F(Gravacao, ExcluirAsksDeletesEveryRowOfTheKeyAndJournalsTheEstablishment)
{
    gravaEstabelecimento(kVolk, QStringLiteral("HOSPITAL SAO JOSE"));
    // The neighbour has the same municipality and differs in the number alone, so a deletion that
    // went by the municipality would take it too.
    gravaEstabelecimento(QStringLiteral("2077361"), QStringLiteral("HOSPITAL VIZINHO"));
    executa({QStringLiteral("insert into lprax006 (unidade_id, codatprest, cod_conven, usuario, statusmov) values "
                            "('3550302077345', '01', '01', 'TESTE', '1')"),
             QStringLiteral("insert into lprax008 (unidade_id, codrejeito, usuario, statusmov) values "
                            "('3550302077345', '01', 'TESTE', '1')")});
    mensagens.clear();
    abre(f->suiBtnExc, kChave);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.first(),
              qMakePair(4, QStringLiteral("ATENÇÃO : \rEste Estabelecimento será EXCLUÍDO da sua base LOCAL. \r\r"
                                          "Confirma a exclusão ? ")));
    EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
    // The establishment and the two kinds of item stored above must go together, or items without
    // an establishment would remain.
    for (const char *tabela : {"lprax004", "lprax006", "lprax008"})
        EXPECT_EQ(valor1(QStringLiteral("select count(*) from %1 where unidade_id = :p").arg(QLatin1String(tabela)),
                         kChave),
                  QStringLiteral("0"))
            << tabela;
    EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax004 where unidade_id = :p"),
                     QStringLiteral("3550302077361")),
              QStringLiteral("1"))
        << "the other establishment stays";
    // The journal is in the history base, which the last argument of valor1 selects. The
    // establishment itself gets one entry there, with its key as the first key column.
    EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax042 where no_tabela = 'LPRAX004' and comp_chv1 = :p"),
                     kChave, true),
              QStringLiteral("1"))
        << "journalled once";
    EXPECT_EQ(f->OperacaoAtual(), 0);
}


// ---- A failed save, the columns without a control ----------------------------

// A save that fails after the number changed leaves the record on the new
// key; the next attempt still moves the establishment and its history from
// the key it was loaded under.
TEST_F(Gravacao, AfterAFailedSaveTheNextOneStillMovesFromTheLoadedKey)
{
    gravaEstabelecimento(kVolk, QStringLiteral("HOSPITAL SAO JOSE"));
    executaHistorico(HistoricoDe(kChave, kVolk));
    abre(f->suiBtnAlt, kChave);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    // The number is part of the key, so this save is to move the row from 3550302077345 to
    // 3550302077361, the very key that the row inserted next will occupy.
    Digita(f->edtNoVolk, QStringLiteral("2077361"));
    // A row of another establishment already under the new key (without
    // that registry number): the write is refused.
    executa(QStringLiteral("insert into lprax004 (unidade_id, codmungest) values ('3550302077361', '355030')"));
    mensagens.clear();
    grava();
    ASSERT_TRUE(textos().contains(QStringLiteral("Erro ao gravar dados."))) << textos().join(u'|').toStdString();
    // The failed save must leave the row where it was; a move done by half would show here.
    EXPECT_EQ(valor(QStringLiteral("select unidade_id from lprax004 where volk = '2077345'")), kChave);

    executa(QStringLiteral("delete from lprax004 where unidade_id = '3550302077361'"));
    mensagens.clear();
    // Nothing is typed again: the form still holds 2077361 and the record already carries the new
    // key. If that key were taken for the loaded one, the save would see no change of key, and the
    // two history rows would stay under 3550302077345.
    grava();
    EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from lprax004")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select unidade_id from lprax004")), QStringLiteral("3550302077361"));
    EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax004 where unidade_id = :p"),
                     QStringLiteral("3550302077361"), true),
              QStringLiteral("2"));
}

// Columns no page shows are written back as they were loaded, also after a
// declined Cancelar has cleared the record.
TEST_F(Gravacao, ColumnsWithoutAControlKeepTheirLoadedValues)
{
    gravaEstabelecimento(kVolk, QStringLiteral("HOSPITAL SAO JOSE"));
    // Each of the five columns gets a value, since in SQL || gives null as soon as one part is
    // null, and the comparison as a single text would then say nothing.
    executa(QStringLiteral("update lprax004 set d_tercqaj = 'S', cod_zoqwux = '7654321', ind_uniesp = 'S', "
                           "indvincwux = 'N', st_volkgerado_transmissor = 'S'"));
    const QString consulta = QStringLiteral(
        "select d_tercqaj || '|' || cod_zoqwux || '|' || ind_uniesp || '|' || indvincwux || '|' || "
        "st_volkgerado_transmissor from lprax004");
    const QString antes = valor(consulta);
    ASSERT_EQ(antes, QStringLiteral("S|7654321|S|N|S"));
    abre(f->suiBtnAlt, kChave);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    Digita(f->edtNomeFantasia, QStringLiteral("Hospital São José"));
    const struct {
        const char *caso;
        bool cancelaRecusado;
    } casos[] = {{"plain save", false}, {"after a declined Cancelar", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.cancelaRecusado) {
            // Answering no keeps the Alterar open, and the next save must still have the five
            // values although the form has no control to take them from.
            respostas = {mrNo};
            QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
            ASSERT_EQ(f->OperacaoAtual(), 2);
        }
        mensagens.clear();
        grava();
        EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
        EXPECT_EQ(valor(consulta), antes);
        // The accents go but the case stays: "Hospital São José" typed is "Hospital Sao Jose"
        // stored.
        EXPECT_EQ(valor(QStringLiteral("select nome_fanta from lprax004")), QStringLiteral("Hospital Sao Jose"))
            << "stored without accents";
    }
}

// ---- The delete flow of the item lists ---------------------------------------

namespace {

// Just the two codes that the tests tell the items apart by are filled; the other fields keep
// their defaults.
TAtendimentoPrestado Atendimento(const char *codigo, const char *convenio)
{
    TAtendimentoPrestado a;
    a.codatprest = QString::fromLatin1(codigo);
    a.cod_conven = QString::fromLatin1(convenio);
    return a;
}

// The rows of a list, by a text of each.
template <class T, class F>
QStringList Itens(const QTreeView *arvore, F texto)
{
    // T has to be the record type that the tree holds, as the items are read out by that type. The
    // callers compare the result in list order.
    QStringList r;
    for (const T &i : RegistrosArvore<T>(arvore))
        r << texto(i);
    return r;
}

QString Entrada(const TInfoExclusao &i)
{
    // The fields are joined in a fixed order and empty ones are kept, so a value in the wrong
    // field changes the text. Two bars side by side stand for one empty field.
    return QStringList{i.no_tabela, i.comp_chv1, i.comp_chv2, i.comp_chv3, i.comp_chv4, i.comp_chv5, i.comp_chv6,
                       i.comp_chv7, i.no_estab, i.no_manten, i.no_prof, i.cod_mun, i.unidade_id}
        .join(u'|');
}

} // namespace

TEST_F(Gravacao, DeletingListItemsQueuesTheLoadedOnesForTheJournalOfTheNextSave)
{
    gravaEstabelecimento(kVolk, QStringLiteral("HOSPITAL SAO JOSE"));
    executa({QStringLiteral("insert into lprax006 (unidade_id, codatprest, cod_conven, usuario, statusmov) values "
                            "('3550302077345', '01', '01', 'TESTE', '1')"),
             QStringLiteral("insert into lprax006 (unidade_id, codatprest, cod_conven, usuario, statusmov) values "
                            "('3550302077345', '02', '01', 'TESTE', '1')")});
    abre(f->suiBtnAlt, kChave);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    TArvoreItens *arvore = ArvoreItens(f->vstAtendPrest);
    ASSERT_TRUE(arvore);
    const auto codigos = [&] {
        return Itens<TAtendimentoPrestado>(f->vstAtendPrest, [](const TAtendimentoPrestado &a) {
                   return a.codatprest + u'/' + a.cod_conven;
               })
            .join(u' ');
    };
    ASSERT_EQ(codigos(), QStringLiteral("01/01 02/01"));
    ASSERT_TRUE(arvore->Inalterado(0));
    // A new item, not yet saved.
    ASSERT_TRUE(AdicionaNo(f->vstAtendPrest, Atendimento("03", "01"), false));

    // The rows build on each other. The list starts as 01/01, 02/01 and the new 03/01, at places
    // 0, 1 and 2. With nothing checked, or after a no, it stays as it is. Deleting place 2 queues
    // nothing, because 03/01 was not loaded from the base; deleting place 0 then queues one entry
    // for 01/01, which was.
    const struct {
        const char *caso;
        QList<int> marcados;
        int resposta;
        QString mensagem;
        QString ficam;
        int naFila;
    } casos[] = {
        {"nothing checked", {}, 1, QStringLiteral("ATENÇÃO : \rSelecione o(s) registro(s) que deseja excluir."),
         QStringLiteral("01/01 02/01 03/01"), 0},
        {"declined", {0, 2}, 2, QStringLiteral("Confirma exclusão ?"), QStringLiteral("01/01 02/01 03/01"), 0},
        {"a new item only", {2}, 1, QStringLiteral("Confirma exclusão ?"), QStringLiteral("01/01 02/01"), 0},
        {"a loaded item", {0}, 1, QStringLiteral("Confirma exclusão ?"), QStringLiteral("02/01"), 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each mark is set one way or the other, so that those of a declined deletion cannot carry
        // over to the next row.
        for (int no = 0; no < arvore->RootNodeCount(); ++no)
            arvore->DefineMarcado(no, c.marcados.contains(no));
        mensagens.clear();
        respostas = {c.resposta};
        f->ExcluiItensMarcados(f->vstAtendPrest);
        respostas.clear();
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens.first().second, c.mensagem);
        EXPECT_EQ(codigos(), c.ficam);
        EXPECT_EQ(f->FListaExclusao.size(), c.naFila);
    }
    ASSERT_EQ(f->FListaExclusao.size(), 1);
    // In the order of Entrada: the table, then the establishment's key, codatprest and cod_conven
    // as the first three keys, four empty keys, the establishment's name, two empty names, the
    // municipality and the establishment's key once more.
    EXPECT_EQ(Entrada(f->FListaExclusao.first()),
              QStringLiteral("LPRAX006|3550302077345|01|01|||||HOSPITAL SAO JOSE|||355030|3550302077345"));
    // The one item left is 02/01, not touched since it was loaded, so it is the deletion that
    // makes the list count as altered.
    EXPECT_TRUE(f->ListaAlterada(f->vstAtendPrest));

    mensagens.clear();
    grava();
    EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
    EXPECT_TRUE(f->FListaExclusao.isEmpty()) << "the save empties the queue";
    // The save is what removes 01 from the table; 03 left the list before it was ever written.
    EXPECT_EQ(valor(QStringLiteral("select list(codatprest) from lprax006")), QStringLiteral("02"));
    EXPECT_EQ(valorHistorico(QStringLiteral("select no_tabela || '|' || comp_chv1 || '|' || comp_chv2 || '|' || "
                                            "comp_chv3 from lprax042 where no_tabela = 'LPRAX006'")),
              QStringLiteral("LPRAX006|3550302077345|01|01"));
}

TEST_F(Gravacao, DeletionsTheListsRefuseOrTakeWithoutAQuestion)
{
    abre(f->suiBtnInc, QString());
    ASSERT_EQ(f->OperacaoAtual(), 1);

    // Accreditations: a federal one among the checked stops it all.
    THabilitacao federal, local;
    // Here tp_habilitacao 1 is the federal type, which cannot be deleted, and 2 one that can. With
    // both checked the warning comes in place of the question and both stay: the deletion is
    // refused as a whole, not done for the allowed part.
    federal.co_habilitacao = QStringLiteral("0101");
    federal.tp_habilitacao = QStringLiteral("1");
    local.co_habilitacao = QStringLiteral("0102");
    local.tp_habilitacao = QStringLiteral("2");
    ASSERT_TRUE(AdicionaNo(f->vstHabilitacoes, federal, false));
    ASSERT_TRUE(AdicionaNo(f->vstHabilitacoes, local, false));
    for (int no : {0, 1})
        ArvoreItens(f->vstHabilitacoes)->DefineMarcado(no, true);
    mensagens.clear();
    f->ExcluiItensMarcados(f->vstHabilitacoes);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO : \rHabilitação do tipo Federal não pode ser excluída !")});
    EXPECT_EQ(ArvoreItens(f->vstHabilitacoes)->RootNodeCount(), 2);
    EXPECT_TRUE(f->FListaExclusao.isEmpty());
    // The other one alone goes, and is queued although new: the list has
    // no loaded mark.
    ArvoreItens(f->vstHabilitacoes)->DefineMarcado(0, false);
    mensagens.clear();
    f->ExcluiItensMarcados(f->vstHabilitacoes);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma exclusão ?")});
    EXPECT_EQ(Itens<THabilitacao>(f->vstHabilitacoes, [](const THabilitacao &h) { return h.co_habilitacao; }),
              QStringList{QStringLiteral("0101")});
    // The refused attempt queued nothing, so this single entry is the one for 0102.
    ASSERT_EQ(f->FListaExclusao.size(), 1);
    EXPECT_EQ(f->FListaExclusao.first().no_tabela + u'|' + f->FListaExclusao.first().comp_chv2,
              QStringLiteral("LPRAX045|0102"));

    // A residence with professionals is refused after the question, also
    // when it is declined.
    TResidenciaTerapeutica casa;
    // House and professional belong together through the same nm_referencia, "CASA 1"; that match
    // is what keeps the house in the list.
    casa.nm_referencia = QStringLiteral("CASA 1");
    TProfResTerap cuidador;
    cuidador.nm_referencia = QStringLiteral("CASA 1");
    ASSERT_TRUE(AdicionaNo(f->vstResidenciaTerapeutica, casa, false));
    ASSERT_TRUE(AdicionaNo(f->vstProfResTerap, cuidador, false));
    ArvoreItens(f->vstResidenciaTerapeutica)->DefineMarcado(0, true);
    const QString aviso = QStringLiteral(
        "ATENÇÃO : \rPrimeiro você deve excluir os profissionais cadastrados para essa Residência Terapêutica.");
    for (int resposta : {1, 2}) {
        mensagens.clear();
        respostas = {resposta};
        f->ExcluiItensMarcados(f->vstResidenciaTerapeutica);
        EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirma exclusão ?"), aviso}));
        EXPECT_EQ(ArvoreItens(f->vstResidenciaTerapeutica)->RootNodeCount(), 1);
    }
    respostas.clear();

    // The sub-type goes without a question and is always queued; nothing
    // checked there is silent.
    TSubTipoUnidade subtipo;
    subtipo.tp_unid_id = QStringLiteral("05");
    subtipo.cd_subtipo = QStringLiteral("001");
    ASSERT_TRUE(AdicionaNo(f->vstSubTipoUnidade, subtipo, false));
    // A sub-type node is created checked, so that the next choice removes it.
    EXPECT_TRUE(ArvoreItens(f->vstSubTipoUnidade)->Marcado(0));
    // The mark is taken off to reach the case with nothing checked, for which vstAtendPrest gives
    // a warning and this list does not.
    ArvoreItens(f->vstSubTipoUnidade)->DefineMarcado(0, false);
    mensagens.clear();
    f->ExcluiItensMarcados(f->vstSubTipoUnidade);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(ArvoreItens(f->vstSubTipoUnidade)->RootNodeCount(), 1);
    ArvoreItens(f->vstSubTipoUnidade)->DefineMarcado(0, true);
    f->ExcluiItensMarcados(f->vstSubTipoUnidade);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(ArvoreItens(f->vstSubTipoUnidade)->RootNodeCount(), 0);
    // The first entry is still that of accreditation 0102; the refused residence added none.
    ASSERT_EQ(f->FListaExclusao.size(), 2);
    EXPECT_EQ(f->FListaExclusao.last().no_tabela + u'|' + f->FListaExclusao.last().comp_chv2 + u'|'
                  + f->FListaExclusao.last().comp_chv3,
              QStringLiteral("LPRAX052|05|001"));
    // Cancelar empties the queue.
    QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton);
    // The deletions were not saved, so their entries must go with the cancelled edit. Left in the
    // queue, they would be journalled by the next save.
    EXPECT_TRUE(f->FListaExclusao.isEmpty());
}

// ---- The history view ----------------------------------------------------------

// A version read from the history base is shown as it is given, without a
// read of the registry.
TEST_F(Gravacao, AHistoryVersionIsShownFromTheRecordGiven)
{
    gravaEstabelecimento(kVolk, QStringLiteral("HOSPITAL SAO JOSE"));
    TEstabelecimento versao = cons->BuscaEstabelecimento(kChave);
    ASSERT_EQ(versao.unidade_id, kChave);
    // Changed in memory only. The registry still has the old name, so the new one in the form
    // proves that the record given is shown and not a fresh read.
    versao.nome_fanta = QStringLiteral("HOSPITAL SAO JOSE EM 2015");
    f->MostraEstabelecimentoHistorico(versao);
    EXPECT_TRUE(f->FHistorico);
    EXPECT_EQ(f->edtNomeFantasia->text(), QStringLiteral("HOSPITAL SAO JOSE EM 2015"));
    EXPECT_EQ(f->edtNoVolk->text(), kVolk);
    EXPECT_EQ(emUso(kVolk), QString()) << "a history version takes no mark";
    // Showing the window again leaves the history view.
    f->hide();
    // The hide before this makes it a real showing, since Qt sends no show event to a window that
    // is already visible.
    f->show();
    EXPECT_FALSE(f->FHistorico);
}
