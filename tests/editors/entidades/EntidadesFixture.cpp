/*
 * Builds and tears down the database state the entity editor tests run on, and gives them helpers
 * to drive the windows. iniciaBase loads the fixture scripts, adds rows whose check digits are
 * computed at run time, then creates the history and movement modules and publishes them through
 * global pointers. encerraBase undoes this in reverse order. The free functions find valid numbers
 * by trying candidates against the program's own validators, type into fields and pick a row in
 * the lookup dialog.
 */
#include "EntidadesFixture.h"

#include "uDlgSelVar.h"
#include "uQueryModel.h"
#include "uValidacao.h"

#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// Keeps only lines that begin, unindented, with lowercase "insert", so each statement must fit on
// one line. The last character after trimming, the terminator, is cut off. An unreadable file
// records a test failure and gives an empty list.
QStringList Comandos(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << arquivo.toStdString();
        return {};
    }
    QStringList comandos;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (linha.startsWith(QLatin1String("insert")))
            comandos << linha.trimmed().chopped(1);
    return comandos;
}

} // namespace

QString CnpjValido(int semente)
{
    // The last two digits are the check digits, so the hundred numbers from the start cover every
    // pair for one base. Seed 1 starts at 11222333001100 and seed 2 at 11222333002100, too far
    // apart to meet.
    for (qint64 n = 11222333000100LL + semente * 1000LL;; ++n) {
        const QString c = QString::number(n).rightJustified(14, QLatin1Char('0'));
        if (ValidaCNPJ(c))
            return c;
    }
}

QString AgenciaBB(bool correta)
{
    // Tries 12340 to 12349 and returns the first whose verdict equals `correta`; an empty string
    // means that none did.
    for (int d = 0; d <= 9; ++d) {
        const QString a = QStringLiteral("1234") + QString::number(d);
        if (ValidaDVAgencia(a) == correta)
            return a;
    }
    return QString();
}

QString ContaBB()
{
    for (int d = 0; d <= 9; ++d) {
        const QString c = QStringLiteral("1234567") + QString::number(d);
        if (ValidaDVConta(c))
            return c;
    }
    return QString();
}

void Digita(QLineEdit *e, const QString &texto)
{
    e->clear();
    e->setFocus();
    // Real key events reach the field's key handling and emit textEdited, which setText would not.
    QTest::keyClicks(e, texto);
}

QString Atencao(const char *texto)
{
    return QStringLiteral("ATENÇÃO : \r") + QString::fromUtf8(texto);
}

void EntidadesBase::iniciaBase()
{
    inicia(testsupport::Engine::Embedded);
    executa(Comandos(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql")));
    executa(Comandos(QStringLiteral(ZARVO_FIXTURES_DIR "/editors/entidades.sql")));
    // The wrong-digit number is stored under bank 001 and again under bank 237, so the same agency
    // number exists in both.
    const QString bbCerta = AgenciaBB(true), bbErrada = AgenciaBB(false);
    executa({QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values "
                            "('001', '%1', 'AGENCIA CENTRO', '35')")
                 .arg(bbCerta),
             QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values "
                            "('001', '%1', 'AGENCIA PAULISTA', '35')")
                 .arg(bbErrada),
             QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) values "
                            "('237', '%1', 'AGENCIA BRADESCO', '35')")
                 .arg(bbErrada),
             QStringLiteral("insert into nprax101 (nu_cnpj_adm, no_empresarial, no_logradouro, nu_logradouro, "
                            "no_bairro, co_municipio, co_ddd_tel, nu_telefone, co_natureza_jur) values "
                            "('%1', 'GESTORA SAUDE LTDA', 'RUA A', '10', 'CENTRO', '355030', '11', '33334444', "
                            "'2062')")
                 .arg(CnpjValido(1)),
             QStringLiteral("insert into nprax101 (nu_cnpj_adm, no_empresarial, no_logradouro, nu_logradouro, "
                            "no_bairro, co_municipio, co_ddd_tel, nu_telefone, co_natureza_jur) values "
                            "('%1', 'OUTRA GESTORA SA', 'RUA B', '20', 'SE', '355030', '11', '55556666', '2054')")
                 .arg(CnpjValido(2))});
    // The postal codes of the two municipalities.
    db::Transaction tr(&dm->ibDbCep);
    // The postal codes live in a separate database, so they need their own transaction and commit.
    tr.start();
    db::Query q(&dm->ibDbCep, &tr);
    for (const char *sql : {"insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')",
                            "insert into lprax001 (cod_cep, uf, cod_mun) values ('13010000', 'SP', '350950')"}) {
        q.setSql(QString::fromLatin1(sql));
        q.exec();
    }
    tr.commit();
    // Deletions journal into the history base through its module.
    hist = std::make_unique<TdmHistorico>(*dm);
    dmHistorico = hist.get();
    mov = std::make_unique<TdmMov>();
    dmMov = mov.get();
    defineGestor(QStringLiteral("1"));
}

void EntidadesBase::encerraBase()
{
    // The modules go before encerra() because the history module was built on *dm.
    mov.reset();
    dmMov = nullptr;
    hist.reset();
    dmHistorico = nullptr;
    encerra();
}

void EntidadesBase::defineGestor(const QString &tipo)
{
    executa(QStringLiteral("update praxgest set indgestor = '%1'").arg(tipo));
    TGestor gestor;
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(cons->CarregaGestor(gestor));
    cons->AtribuiGestor(gestor);
}

void EntidadesBase::recusa(const QString &tabela, const QString &evento, const QString &condicao)
{
    // The counter keeps names unique when one test sets several refusals: the first call makes
    // e_recusa_1 and t_recusa_1. The exception must exist before the trigger that names it.
    const QString n = QString::number(++m_recusas);
    executa(QStringLiteral("create exception e_recusa_%1 'gravacao recusada pelo teste'").arg(n));
    executa(QStringLiteral("create trigger t_recusa_%1 for %2 before %3 as begin if (%4) then exception "
                           "e_recusa_%1; end")
                .arg(n, tabela, evento, condicao));
}

void EscolheLinha(QWidget *dialogo, const QString &codigo, const QString &info3)
{
    auto *dlg = dynamic_cast<TfrmDlgSelVar *>(dialogo);
    ASSERT_TRUE(dlg) << "not the lookup dialog";
    QueryModel *lista = dlg->Lista();
    ASSERT_TRUE(lista);
    // Rows may be loaded in portions; without this the loop would see only those already fetched.
    lista->fetchAll();
    for (int l = 0; l < lista->rowCount(); ++l) {
        if (lista->value(l, QStringLiteral("CODIGO")).toString().trimmed() != codigo)
            continue;
        if (!info3.isEmpty() && lista->value(l, QStringLiteral("INFO3")).toString().trimmed() != info3)
            continue;
        const QModelIndex i = lista->index(l, 0);
        dlg->DBGrid1->setCurrentIndex(i);
        dlg->DBGrid1DblClick();
        return;
    }
    ADD_FAILURE() << "no row " << codigo.toStdString() << " " << info3.toStdString() << " in the lookup";
    // Closes the dialog so that the modal loop ends and the test fails instead of hanging.
    dlg->reject();
}

QString EntidadesBase::log() const
{
    QFile arquivo(pasta() + QStringLiteral("zarvo_erro.log"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(arquivo.readAll());
}
