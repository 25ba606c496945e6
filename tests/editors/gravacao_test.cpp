// Saving and deleting in the establishment editor, driven through its
// toolbar and Gravar: the key each operation writes under and the history
// base following a changed key, the in-use mark of the establishment
// opened, and the deletion of a whole establishment.
#include "GravacaoFixture.h"

#include "uDlgPadrao.h"
#include "uTipos.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kGravado = QStringLiteral("Gravação efetuada.");
const QString kVolk = QStringLiteral("2077345");
const QString kChave = QStringLiteral("3550302077345");

// History rows of one establishment in two competences.
QStringList HistoricoDe(const QString &chave, const QString &volk)
{
    QStringList sqls;
    for (const char *cmpt : {"201507", "201508"})
        sqls << QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, cmpt_ini, cmpt_fim) values "
                               "('%1', '%2', '355030', '%3', '999912')")
                    .arg(chave, volk, QString::fromLatin1(cmpt));
    return sqls;
}

} // namespace

using Gravacao = GravacaoTest;

// ---- The keys of the save ------------------------------------------------------

TEST_F(Gravacao, IncluirWritesUnderTheManagersMunicipalityAndTheNumberOrAProvisionalKey)
{
    const struct {
        const char *caso;
        QString volk;
    } casos[] = {{"number given", QStringLiteral("1234567")}, {"number blank", QString()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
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
        mensagens.clear();
        grava();
        EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
        EXPECT_EQ(f->OperacaoAtual(), 0) << "an Incluir ends with its save";
        EXPECT_FALSE(f->suiBtnGravar->isVisible());
        const QString nome = c.volk.isEmpty() ? QStringLiteral("UNIDADE BASICA SEM NUMERO")
                                              : QStringLiteral("UNIDADE BASICA ACAO");
        const QString chave = valor1(QStringLiteral("select unidade_id from lprax004 where upper(nome_fanta) = :p"), nome);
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
    const QString provisoriaAntiga = QStringLiteral("SP1A2B3C4D000000000000000000001");
    const struct {
        const char *caso;
        QString volkCarga;    // registry number of the establishment opened
        QString volkNovo;     // typed into edtNoVolk
        QString municipio;    // edtCdMun after the change
        bool provisoria;      // the key expected is a new provisional one
        QString esperada;     // otherwise this key
    } casos[] = {
        {"nothing changed", kVolk, kVolk, QStringLiteral("355030"), false, kChave},
        {"number changed", kVolk, QStringLiteral("2077346"), QStringLiteral("355030"), false,
         QStringLiteral("3550302077346")},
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
        const QString esperada = c.provisoria ? cad->NovoUnidadeId() : c.esperada;
        mensagens.clear();
        grava();
        EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
        EXPECT_EQ(f->OperacaoAtual(), 2) << "an Alterar stays open after its save";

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
            grava();
            EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
            EXPECT_EQ(valor(QStringLiteral("select unidade_id from lprax004")), esperada);
            EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax004 where unidade_id = :p"), esperada, true),
                      QStringLiteral("2"));
        }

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
        const char *caso;
        std::function<void()> sai;
    } saidas[] = {
        {"next operation", [&] { abre(f->suiBtnCon, QString()); }},
        {"Cancelar", [&] { QTest::mouseClick(f->suiBtnCancelar, Qt::LeftButton); }},
        {"Sair", [&] {
             QTest::mouseClick(f->suiBtnSair, Qt::LeftButton);
             f->show();
         }},
        {"Gravar", [&] {
             grava();
             EXPECT_TRUE(textos().contains(kGravado)) << textos().join(u'|').toStdString() << log().toStdString();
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
        f->CancelaEdicao();
    }

    // Excluir holds the mark while it asks; declined, the mark goes.
    QString durante;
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
    EXPECT_TRUE(mensagens.first().second.startsWith(
        QStringLiteral("ATENÇÃO : \r\rESTABELECIMENTO DESATIVADO.\r\rMOTIVO : 01 - ")))
        << mensagens.first().second.toStdString();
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
    gravaEstabelecimento(QStringLiteral("2077346"), QStringLiteral("HOSPITAL VIZINHO"));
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
    for (const char *tabela : {"lprax004", "lprax006", "lprax008"})
        EXPECT_EQ(valor1(QStringLiteral("select count(*) from %1 where unidade_id = :p").arg(QLatin1String(tabela)),
                         kChave),
                  QStringLiteral("0"))
            << tabela;
    EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax004 where unidade_id = :p"),
                     QStringLiteral("3550302077346")),
              QStringLiteral("1"))
        << "the other establishment stays";
    EXPECT_EQ(valor1(QStringLiteral("select count(*) from lprax042 where no_tabela = 'LPRAX004' and comp_chv1 = :p"),
                     kChave, true),
              QStringLiteral("1"))
        << "journalled once";
    EXPECT_EQ(f->OperacaoAtual(), 0);
}

