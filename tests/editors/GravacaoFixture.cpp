/*
 * Brings up the establishment editor over prepared databases and lets a test seed rows, press the
 * editor's buttons and read back what was stored. iniciaEditor sets the module globals and loads
 * the reference rows before it builds the form, and encerraEditor takes these apart again. Rows
 * are seeded through the write layer or by plain SQL and read back in separate transactions, so a
 * test looks at the database and not at the form. The answer to a lookup dialog is arranged before
 * the click that opens it.
 */
#include "GravacaoFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

QStringList ComandosDoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << arquivo.toStdString();
        return {};
    }
    QStringList comandos;
    // Only a line starting with lower-case "insert" in its first column is taken; comments, blank
    // lines and the continuation of a statement are passed over. Trimming comes first so that a
    // carriage return is gone before chopped(1) drops the last character: "insert into t values
    // (1);\r" becomes "insert into t values (1)". A line without its semicolon would lose a real
    // character.
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (linha.startsWith(QLatin1String("insert")))
            comandos << linha.trimmed().chopped(1);
    return comandos;
}

void GravacaoBase::iniciaEditor(testsupport::Engine m)
{
    inicia(m);
    mov = std::make_unique<TdmMov>();
    dmMov = mov.get();
    hist = std::make_unique<TdmHistorico>(*dm);
    dmHistorico = hist.get();
    // Reads the global dmMov at each call instead of capturing the pointer, so once encerraEditor
    // has nulled it the mark answers false and no freed module is touched.
    cons->MarcaUsuarioEmUso = [](const QString &volk, bool libera, QString &usuarioEmUso) {
        return dmMov && dmMov->MarcaUsuarioEmUso(volk, libera, usuarioEmUso);
    };
    const QStringList comandos = ComandosDoArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql"));
    // A failed ASSERT leaves only this function, with f still null; encerraEditor copes, since
    // resetting an empty unique_ptr does nothing.
    ASSERT_FALSE(comandos.isEmpty());
    executa(comandos);
    // The maintainer of the establishments the tests write.
    executa(QStringLiteral("insert into lprax005 (cnpj_mant, r_social, cod_mun) values "
                           "('46395000000139', 'PREFEITURA DO MUNICIPIO DE SAO PAULO', '355030')"));
    // The manager row is read once, as the program start does.
    TGestor gestor;
    ASSERT_TRUE(cons->CarregaGestor(gestor));
    cons->AtribuiGestor(gestor);
    // The postal codes the establishments of the tests use.
    {
        // The postal codes are in a database of their own, so they need their own transaction,
        // committed before the editor exists.
        db::Transaction tr(&dm->ibDbCep);
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        for (const char *sql : {"insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')",
                                "insert into lprax001 (cod_cep, uf, cod_mun) values ('13010000', 'SP', '350950')"}) {
            q.setSql(QString::fromLatin1(sql));
            q.exec();
        }
        tr.commit();
    }
    f = std::make_unique<TfrmModBasico>();
    frmModBasico = f.get();
    // The unique_ptr owns the form; a close that also freed it would make the later reset a second
    // delete.
    f->DefineLiberaAoFechar(false);
    f->show();
}

void GravacaoBase::encerraEditor()
{
    // The form goes before the modules it works with, and each global is nulled only after its
    // object is destroyed. encerra comes last because hist was built on *dm.
    f.reset();
    frmModBasico = nullptr;
    hist.reset();
    dmHistorico = nullptr;
    mov.reset();
    dmMov = nullptr;
    encerra();
}

TEstabelecimento GravacaoBase::EstabelecimentoSaoPaulo(const QString &unidadeId, const QString &volk,
                                                       const QString &nome)
{
    TEstabelecimento e;
    e.unidade_id = unidadeId;
    e.volk = volk;
    e.cnpj_mant = QStringLiteral("46395000000139");
    e.pfpj_ind = QStringLiteral("3");
    e.r_social = QStringLiteral("PREFEITURA DE SAO PAULO");
    e.nome_fanta = nome;
    e.logradouro = QStringLiteral("RUA DA CONSOLACAO");
    e.numero = QStringLiteral("100");
    e.bairro = QStringLiteral("CERQUEIRA CESAR");
    e.cod_mun = QStringLiteral("355030");
    e.cod_cep = QStringLiteral("01301000");
    e.cod_esfadm = QStringLiteral("03");
    e.cod_ativ = QStringLiteral("04");
    e.tp_unid_id = QStringLiteral("05");
    e.sigestgest = QStringLiteral("SP");
    e.codmungest = QStringLiteral("355030");
    e.usuario = QStringLiteral("TESTE");
    e.data_atu = QStringLiteral("10/09/2015");
    return e;
}

QString GravacaoBase::gravaEstabelecimento(const QString &volk, const QString &nome, const QString &chave)
{
    // With volk "2688573" the key is "3550302688573"; with a blank volk the key is `chave` as
    // given, so one of the two must be filled.
    TEstabelecimento e =
        EstabelecimentoSaoPaulo(volk.isEmpty() ? chave : QStringLiteral("355030") + volk, volk, nome);
    // What the pre-save checks ask of every establishment besides.
    e.cod_natorg = QStringLiteral("01");
    TInfraEstrutura infra;
    infra.unidade_id = e.unidade_id;
    infra.fl_conexaointernet = QStringLiteral("1");
    infra.tp_conexaointernet = QStringLiteral("4");
    infra.fl_telefoniaFixa = QStringLiteral("1");
    infra.fl_telefoniamovel = QStringLiteral("2");
    infra.usuario = QStringLiteral("TESTE");
    e.InfraEstrutura = {infra};
    // EXPECT, because ASSERT cannot be used in a function that returns a value: a refused write is
    // recorded as a failure and the key is still returned.
    EXPECT_TRUE(cad->GravaDadosEstabelecimento(1, e, false, nullptr, false, QString(), false));
    return e.unidade_id;
}

void GravacaoBase::executaHistorico(const QStringList &sqls)
{
    db::Transaction tr(&dm->ibDbHistorico);
    // The statements share one transaction and become visible to others together, at the commit.
    tr.start();
    db::Query q(&dm->ibDbHistorico, &tr);
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
    }
    tr.commit();
}

QString GravacaoBase::valor1(const QString &sql, const QString &p, bool historico)
{
    db::Database &bd = historico ? dm->ibDbHistorico : dm->ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    // The test is on the text of the statement, which lets valorHistorico pass an empty value for
    // SQL that has no parameter.
    if (sql.contains(QLatin1String(":p")))
        q.setText(QStringLiteral("p"), p);
    q.open();
    // Takes the first column of the first row before the query is closed. No row gives a null
    // string; further rows are ignored.
    const QString v = q.eof() ? QString() : q.asString(0);
    q.close();
    tr.rollback();
    return v;
}

QString GravacaoBase::valorHistorico(const QString &sql)
{
    return valor1(sql, QString(), true);
}

void GravacaoBase::abre(QToolButton *botao, const QString &chave)
{
    // The click opens the lookup modally, so its answer must be waiting beforehand. Incluir gets
    // none, and an empty key cancels the lookup.
    if (botao != f->suiBtnInc) {
        if (chave.isEmpty())
            aoAbrirModal([](QWidget *d) { CancelaConsulta(d); });
        else
            aoAbrirModal([chave](QWidget *d) { EscolheNaConsulta(d, chave); });
    }
    QTest::mouseClick(botao, Qt::LeftButton);
}

void GravacaoBase::grava()
{
    QTest::mouseClick(f->suiBtnGravar, Qt::LeftButton);
}

QString GravacaoBase::emUso(const QString &volk)
{
    return valor1(QStringLiteral("select NmUsuarioEmUso from lprax004 where volk = :p"), volk).trimmed();
}

QString GravacaoBase::log() const
{
    QFile arquivo(pasta() + QStringLiteral("zarvo_erro.log"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return QString();
    // Latin-1 turns each byte into one character, so accented letters compare as expected, while
    // bytes 0x80 to 0x9F come out as control characters.
    return QString::fromLatin1(arquivo.readAll());
}
