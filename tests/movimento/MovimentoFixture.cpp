/*
 * Gives each test a folder of fresh databases, connects the data modules over them and lets the
 * test write and read rows from outside those modules. SetUp stores embedded connection data in
 * m_main and m_historico; a test then calls conecta or conectaServidor, and both end in
 * criaModulos. The row helpers open a short connection of their own from the same two records, so
 * they work before the modules exist and later see committed rows only. The globals such as dmMain
 * point into objects the fixture owns, so desliga clears both together.
 */
#include "MovimentoFixture.h"

#include "PastaPrograma.h"
#include "uAtualizaBases.h"
#include "uDlgPadrao.h"

#include <QFile>

void MovimentoTest::SetUp()
{
    ASSERT_TRUE(m_pasta.isValid());
    testsupport::preparaPastaPrograma(m_pasta, kChave);
    // The handler answers mrOk whatever the message, so no test waits for somebody to press a
    // button.
    TfrmDlgPadrao::DefineManipuladorMensagem([](int, const QString &) { return mrOk; });
    // Rows written before the modules connect go in embedded; a test of a
    // client station connects everything through the server instead.
    m_main = {pasta() + QStringLiteral("VOLK.GDB"), QString::fromLatin1(kContaBanco), SenhaContaBanco()};
    m_historico = {pasta() + QStringLiteral("VOLKH.GDB"), QString::fromLatin1(kContaBanco), SenhaContaBanco()};
}

void MovimentoTest::TearDown()
{
    // The modules go before the folder is deactivated, because their connections are to databases
    // in it.
    desliga();
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    testsupport::ProgramFolder::deactivate();
}

// May run twice or with nothing connected: resetting an empty pointer does nothing, so a test can
// call it and TearDown can follow.
void MovimentoTest::desliga()
{
    if (cons)
        cons->DataModuleDestroy();
    // cons and hist were built with a reference to *dm, so dm has to outlive them and goes last.
    hist.reset();
    mov.reset();
    cad.reset();
    cons.reset();
    dm.reset();
    dmHistorico = nullptr;
    dmMov = nullptr;
    dmCadastros = nullptr;
    dmConsultas = nullptr;
    dmMain = nullptr;
}

MovimentoTest::Base MovimentoTest::base(bool historico) const
{
    return historico ? m_historico : m_main;
}

void MovimentoTest::abre(db::Database &bd, const Base &b)
{
    bd.setDatabaseName(b.nome);
    bd.setUser(b.usuario);
    bd.setPassword(b.senha);
    bd.open();
}

void MovimentoTest::conecta(const QString &usuario, bool servidor)
{
    const QString arquivoMain = pasta() + QStringLiteral("VOLK.GDB");
    const QString arquivoHist = pasta() + QStringLiteral("VOLKH.GDB");
    // Replacing both records also sends executa, valor and the other row helpers through the
    // server from here on.
    if (servidor) {
        testsupport::FbServer &s = testsupport::FbServer::instance();
        m_main = {s.databaseName(arquivoMain), s.user(), s.password()};
        m_historico = {s.databaseName(arquivoHist), s.user(), s.password()};
    }

    dm = std::make_unique<TdmMain>();
    dmMain = dm.get();
    const struct {
        db::Database *bd;
        Base b;
    } bases[] = {{&dm->ibDbMain, m_main},
                 {&dm->ibDbHistorico, m_historico},
                 {&dm->ibDbCep, {pasta() + QStringLiteral("CEP.GDB"), QString::fromLatin1(kContaBanco),
                                 SenhaContaBanco()}}};
    for (const auto &b : bases)
        abre(*b.bd, b.b);
    criaModulos(usuario);
}

void MovimentoTest::conectaServidor()
{
    RegistraAtualizacao();
    // Written before DataModuleCreate, so the settings are in place when the module starts. File
    // and folder names are appended straight to pasta(), which must therefore end in a slash.
    m_pasta.write(QStringLiteral("ZARVO.INI"), "[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta="
                                                   + pasta().toLocal8Bit() + "\r\n[PastaBackup]\r\nPasta="
                                                   + pasta().toLocal8Bit() + "Copias/\r\n");
    dm = std::make_unique<TdmMain>();
    dmMain = dm.get();
    ASSERT_TRUE(dm->DataModuleCreate()) << log().toStdString();
    ASSERT_TRUE(dm->EhServidor());
    criaModulos(QString::fromLatin1(kUsuario));
}

void MovimentoTest::criaModulos(const QString &usuario)
{
    cons = std::make_unique<TdmConsultas>(*dm);
    dmConsultas = cons.get();
    // On failure the method returns here, with cad, mov and hist still null and nobody logged in.
    ASSERT_TRUE(cons->DataModuleCreate());
    cad = std::make_unique<TDmCadastros>();
    dmCadastros = cad.get();
    mov = std::make_unique<TdmMov>();
    dmMov = mov.get();
    // As the program start does: the query module reaches the movement
    // module's in-use mark through the routine it is handed.
    cons->MarcaUsuarioEmUso = [](const QString &volk, bool libera, QString &usuarioEmUso) {
        // dmMov is read at each call instead of being captured, so a call with no movement module
        // answers false and touches no destroyed object.
        return dmMov && dmMov->MarcaUsuarioEmUso(volk, libera, usuarioEmUso);
    };
    hist = std::make_unique<TdmHistorico>(*dm);
    dmHistorico = hist.get();
    dm->DefineUsuario(usuario);
}

void MovimentoTest::executa(const QStringList &sqls, bool historico)
{
    db::Database bd;
    abre(bd, base(historico));
    db::Transaction tr(&bd);
    // One transaction covers the whole list: other connections see all of its statements or none,
    // as with the delete and insert in gravaGestor.
    tr.start();
    db::Query q(&bd, &tr);
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
    }
    tr.commit();
}

void MovimentoTest::executa(const QString &sql, bool historico)
{
    executa(QStringList{sql}, historico);
}

QStringList MovimentoTest::linhas(const QString &sql, bool historico)
{
    db::Database bd;
    abre(bd, base(historico));
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.open();
    QStringList resultado;
    // Two columns 237 and ITAU give "237|ITAU". Only an order by in the select fixes the order of
    // the rows.
    while (!q.eof()) {
        QStringList colunas;
        for (int i = 0; i < q.fieldCount(); ++i)
            colunas << q.asString(i);
        resultado << colunas.join(u'|');
        q.next();
    }
    return resultado;
}

QString MovimentoTest::valor(const QString &sql, bool historico)
{
    const QStringList l = linhas(sql, historico);
    // Only the first row counts. The marker keeps "no row" apart from a row whose value is empty.
    return l.isEmpty() ? QStringLiteral("<nenhuma>") : l.first();
}

int MovimentoTest::conta(const QString &deOnde, bool historico)
{
    // deOnde is whatever follows "from", a where clause included; count(*) yields a row even for
    // an empty table, so the marker of valor does not reach toInt.
    return valor(QStringLiteral("select count(*) from ") + deOnde, historico).toInt();
}

QString MovimentoTest::log() const
{
    QFile f(pasta() + QStringLiteral("zarvo_erro.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

void MovimentoTest::gravaGestor(const QString &indgestor, const QString &codMun)
{
    // The delete leaves exactly one manager row however often this is called. The placeholders run
    // against the parameters: %1 is codMun, %2 is indgestor.
    executa({QStringLiteral("delete from PRAXGEST"),
             QStringLiteral("insert into PRAXGEST (sigla_est, cod_mun, nomegestor, indgestor, indcadastr) "
                            "values ('SP', '%1', 'SECRETARIA DE SAUDE', '%2', '1')")
                 .arg(codMun, indgestor)});
}

void MovimentoTest::competencia(const QString &yyyymm)
{
    executa(QStringLiteral("insert into volkhist (competencia) values ('%1')").arg(yyyymm));
}

void MovimentoTest::municipio(const QString &codMun)
{
    // Inserted only when absent, so several establishments can share a municipality.
    if (conta(QStringLiteral("nprax005 where cod_mun = '%1'").arg(codMun)) == 0)
        executa(QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('%1', 'MUNICIPIO %1', 'SP')")
                    .arg(codMun));
}

void MovimentoTest::estabelecimento(const QString &unidadeId, const QString &volk, const QString &codMunGest,
                                    const QString &nome)
{
    municipio(codMunGest);
    // A null volk becomes SQL null while an empty one becomes '', which is why %2 brings its own
    // quotes. Tests rely on the fixed data_atu and statusmov.
    executa(QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, nome_fanta, statusmov, "
                           "cd_motivo_desab, data_atu, usuario) values ('%1', %2, '%3', '%4', '2', '', "
                           "timestamp '2015-01-10 00:00:00', 'JOAO')")
                .arg(unidadeId, volk.isNull() ? QStringLiteral("null") : u'\'' + volk + u'\'', codMunGest, nome));
}

void MovimentoTest::profissional(const QString &profId, const QString &nome)
{
    // The CPF is the first 11 characters of the identifier: 1000000000100000 gives 10000000001.
    executa(QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('%1', '%2', '%3')")
                .arg(profId, profId.left(11), nome));
}

void MovimentoTest::vinculo(const QString &unidadeId, const QString &profId, const QString &cbo,
                            const QString &indVinc)
{
    if (conta(QStringLiteral("nprax026 where cod_cbo = '%1'").arg(cbo)) == 0)
        executa(QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('%1', 'CBO %1')").arg(cbo));
    if (conta(QStringLiteral("nprax058 where ind_vinc = '%1'").arg(indVinc)) == 0)
        executa(QStringLiteral("insert into nprax058 (ind_vinc, ds_subvinculo) values ('%1', 'VINCULO')").arg(indVinc));
    // The establishment and the professional are the caller's to insert first. The hours 10, 20
    // and 0 and the registration reappear in what the tests expect of an ended link.
    executa(QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, "
                           "cghoraoutr, cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, tp_preceptor, "
                           "tp_residente, nu_cnpj_det_vinc, statusmov, checksum) values ('%1', '%2', '%3', '%4', "
                           "'P', 10, 20, 0, '71', '123456', 'SP', '0', '0', '', '2', 'x')")
                .arg(unidadeId, profId, cbo, indVinc));
}
