/*
 * Gives each test its own program folder and base, and records in exibidas what the library
 * displays instead of waiting for a user. SetUp prepares the folder and the message handlers but
 * does not connect, so a test can insert its rows first and then call conecta. SQL helpers work on
 * the base file directly, while the library's code goes through the two modules. TearDown closes
 * windows, frees the modules, removes the handlers and deactivates the folder, in that order.
 */
#include "RozoroveFixture.h"

#include "Banco.h"
#include "ConsistentesSql.h"
#include "PastaPrograma.h"
#include "uDlgPadrao.h"
#include "uDlgPreviewRls.h"
#include "uRlPadrao.h"
#include "uRozoroveBase.h"

#include <QApplication>

void RozoroveTest::SetUp()
{
    ASSERT_TRUE(m_pasta.isValid());
    // The folder has to be ready before the first executa, which opens the base inside it.
    testsupport::preparaPastaPrograma(m_pasta, kChave);
    // The municipality and the link type that the fixtures' rows name.
    executa(QStringList{
        QStringLiteral("update or insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'SAO PAULO', 'SP') "
                       "matching (cod_mun)"),
        QStringLiteral("update or insert into nprax058 (ind_vinc, st_habilitado) values ('010101', 'S') "
                       "matching (ind_vinc)")});
    // All three handlers capture this and append to one list, so messages of different kinds keep
    // the order in which they were shown. The standard box is answered with mrOk. TearDown must
    // remove the handlers, or they would outlive the fixture they point to.
    TfrmDlgPadrao::DefineManipuladorMensagem([this](int, const QString &texto) {
        exibidas << Exibida{QStringLiteral("ZARVO"), texto};
        return mrOk;
    });
    DefineManipuladorMensagemSimples([this](const QString &texto) { exibidas << Exibida{QString(), texto}; });
    DefineManipuladorDialogo([this](const QString &titulo, const QString &texto) { exibidas << Exibida{titulo, texto}; });
}

void RozoroveTest::TearDown()
{
    // A report that a run printed stays open, as the user's would: every
    // test starts without one.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = dynamic_cast<TfrmDlgPreviewRls *>(w))
            p->close();
    }
    // Handling one deferred delete can post another, hence several rounds, all before the modules
    // are freed.
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    desconecta();
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    DefineManipuladorMensagemSimples({});
    DefineManipuladorDialogo({});
    testsupport::ProgramFolder::deactivate();
}

void RozoroveTest::conecta()
{
    dm = std::make_unique<TdmMain>(TdmMain::TCriacao::Biblioteca);
    // The global is set before DataModuleCreate runs. If that call fails, the assertion returns
    // from here and cons is not created.
    dmMain = dm.get();
    ASSERT_TRUE(dm->DataModuleCreate());
    cons = std::make_unique<TdmConsultas>(*dm);
    dmConsultas = cons.get();
    cons->DataModuleCreate();
}

void RozoroveTest::desconecta()
{
    // The query module goes first because it was built on *dm.
    cons.reset();
    dm.reset();
}

void RozoroveTest::executa(const QStringList &sqls)
{
    // Each call makes a temporary Banco from the base path, so no module is needed and SetUp can
    // use it before conecta.
    testsupport::Banco(base()).executa(sqls);
}

QStringList RozoroveTest::coluna(const QString &sql)
{
    return testsupport::Banco(base()).coluna(sql);
}

QString RozoroveTest::valor(const QString &sql)
{
    return testsupport::Banco(base()).valor(sql);
}

int RozoroveTest::conta(const QString &tabelaCondicao)
{
    return testsupport::Banco(base()).conta(tabelaCondicao);
}

void RozoroveTest::estabelecimento(const QString &unidadeId, const QString &statusmov, const QString &motivo)
{
    // The second column takes the id's last seven characters, and an omitted motivo is written as
    // an empty string, not as NULL.
    executa(QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov, cd_motivo_desab) "
                           "values ('%1', '%2', 'POSTO %1', '355030', '%3', '%4')")
                .arg(unidadeId, unidadeId.right(7), statusmov, motivo));
}

void RozoroveTest::profissional(const QString &profId, const QString &statusmov)
{
    executa(QStringLiteral("insert into lprax018 (prof_id, nome_prof, statusmov) values ('%1', 'PROFISSIONAL %1', '%2')")
                .arg(profId, statusmov));
}

void RozoroveTest::ocupacao(const QString &cbo)
{
    executa(QStringLiteral("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude) values ('%1', 'OCUPACAO %1', '1')")
                .arg(cbo));
}

void RozoroveTest::executaArquivo(const QString &arquivo)
{
    // Each statement is a separate executa call, so a duplicate row does not hold back those after
    // it.
    consistentes::executaCada(consistentes::comandosArquivo(arquivo), [this](const QString &c) { executa(c); });
}

void RozoroveTest::referenciasConsistentes()
{
    consistentes::executaCada(consistentes::comandosReferencias(), [this](const QString &c) { executa(c); });
}

QStringList RozoroveTest::comandosEstabelecimentoConsistente(const QString &unidadeId, const QString &statusmov,
                                                            const QString &motivo)
{
    return consistentes::comandosEstabelecimento(unidadeId, statusmov, motivo);
}

QString RozoroveTest::comandoProfissionalConsistente(const QString &profId, const QString &statusmov)
{
    // Counting up before use gives the first professional number 1, CPF 20000000108. A number is
    // used up even if the returned statement is never run. The count restarts with each test, as
    // gtest builds a new fixture object.
    return consistentes::comandoProfissional(profId, statusmov, ++m_cpfs);
}

void RozoroveTest::vinculo(const QString &unidadeId, const QString &profId, const QString &cbo, const QString &statusmov)
{
    // Link type 010101 is the one SetUp registers; the establishment, professional and occupation
    // named here are not created by this call.
    executa(QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) "
                           "values ('%1', '%2', '%3', '010101', 'S', '%4')")
                .arg(unidadeId, profId, cbo, statusmov));
}

QStringList RozoroveTest::textos() const
{
    QStringList t;
    // A standard box reads as "ZARVO|text", a plain message as its text alone.
    for (const Exibida &e : exibidas)
        t << (e.titulo.isEmpty() ? e.texto : e.titulo + QLatin1Char('|') + e.texto);
    return t;
}
