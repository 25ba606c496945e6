// The movement export: the selection of consistent establishments, the
// packets the archive carries (read back from the archive itself), the
// stamps and the control per destination, and exports that fail without
// changing any status.
#include "MovimentoFixture.h"

#include "uBackupFile.h"
#include "uPacoteXml.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QTime>

#include <functional>

namespace {

const QString kOk = QStringLiteral("3550302000001");        // consistent
const QString kCriticado = QStringLiteral("3550302000002"); // criticised
const QString kVinc1 = QStringLiteral("3550302000003");     // consistent, a link still '1'
const QString kDesativado = QStringLiteral("3550302000004"); // deactivated, consistent
const QString kProfOk = QStringLiteral("1000000000100000");
const QString kProfVinc1 = QStringLiteral("2000000000200000");

} // namespace

class ExportacaoTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        gravaGestor(QStringLiteral("3"), QStringLiteral("355030"));
        competencia(QStringLiteral("202612"));
        estabelecimento(kOk, QStringLiteral("2000001"), QStringLiteral("355030"));
        estabelecimento(kCriticado, QStringLiteral("2000002"), QStringLiteral("355030"), QStringLiteral("POSTO NORTE"));
        estabelecimento(kVinc1, QStringLiteral("2000003"), QStringLiteral("355030"), QStringLiteral("POSTO SUL"));
        estabelecimento(kDesativado, QStringLiteral("2000004"), QStringLiteral("355030"), QStringLiteral("POSTO LESTE"));
        profissional(kProfOk);
        profissional(kProfVinc1, QStringLiteral("JOSE PEREIRA"));
        vinculo(kOk, kProfOk);
        vinculo(kVinc1, kProfVinc1);
        executa({QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('515105', 'AGENTE')"),
                 QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'").arg(kCriticado),
                 QStringLiteral("update lprax004 set cd_motivo_desab = '01' where unidade_id = '%1'").arg(kDesativado),
                 QStringLiteral("update lprax021 set statusmov = '1' where unidade_id = '%1'").arg(kVinc1),
                 // A team of the consistent establishment, with a member that
                 // the minimum team leaves out of the movement.
                 QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, statusmov) "
                                "values ('355030', '0001', 1, '%1', '2')")
                     .arg(kOk),
                 QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                                "fl_equipeminima) values ('355030', '0001', 1, '%1', '%2', '225125', '1')")
                     .arg(kProfOk, kOk),
                 QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                                "fl_equipeminima) values ('355030', '0001', 1, '%1', '%2', '515105', '2')")
                     .arg(kProfVinc1, kOk),
                 // The journal: a deletion of this competence and one of an
                 // earlier month, both pending.
                 QStringLiteral("insert into lprax035 (no_tabela, comp_chv1, status, statusmov, competencia, unidade_id) "
                                "values ('lprax004', '3550302999999', '2', '2', '202612', '3550302999999')"),
                 QStringLiteral("insert into lprax035 (no_tabela, comp_chv1, status, statusmov, competencia, unidade_id) "
                                "values ('lprax004', '3550302888888', '2', '2', '202611', '3550302888888')")});
        conecta();
        ASSERT_TRUE(QDir().mkpath(pasta() + QStringLiteral("trabalho")));
        ASSERT_TRUE(QDir().mkpath(pasta() + QStringLiteral("exporta")));
        mov->DefinePastaTrabalho(pasta() + QStringLiteral("trabalho"));
        packet::setMessageHandler([this](const QString &m) { m_mensagens << m; });
    }
    void TearDown() override
    {
        packet::setMessageHandler({});
        MovimentoTest::TearDown();
    }

    TInfoExport pedido(const QString &destino = QStringLiteral("1"), const QString &tipo = QStringLiteral("0"))
    {
        TInfoExport info;
        info.NomeDestino = destino == u"6" ? QStringLiteral("TELMARO") : QStringLiteral("ESTADO");
        info.CodDestino = destino;
        info.TipoExportacao = tipo;
        info.PastaExportacao = pasta() + QStringLiteral("exporta");
        return info;
    }
    void exporta(TInfoExport &info)
    {
        m_erro.clear();
        mov->ExportaMovimento(info, nullptr, m_erro, nullptr);
    }
    QStringList arquivosExportados() const
    {
        return QDir(pasta() + QStringLiteral("exporta")).entryList(QDir::Files);
    }
    // The archive unpacked into a folder of its own: its file names.
    QStringList desempacota(const QString &arquivo)
    {
        const QString destino = pasta() + QStringLiteral("lido");
        QDir(destino).removeRecursively();
        QDir().mkpath(destino);
        TBackupFile b;
        b.OnError = [](TBackupFile &, int, const QString &) {};
        EXPECT_TRUE(b.Restore(arquivo, destino));
        QStringList nomes = QDir(destino).entryList(QDir::Files);
        nomes.sort();
        return nomes;
    }
    // One column of every row of an unpacked packet, sorted.
    QStringList coluna(const QString &tabela, const QString &campo)
    {
        packet::Packet p;
        QString erro;
        EXPECT_TRUE(packet::readFile(pasta() + QStringLiteral("lido/") + tabela + QStringLiteral(".xml"), p, &erro)) << erro.toStdString();
        QStringList valores;
        const int i = p.fieldIndex(campo);
        EXPECT_GE(i, 0) << tabela.toStdString() << "." << campo.toStdString();
        for (const packet::Row &r : std::as_const(p.rows))
            valores << (i >= 0 ? r.at(i).toString().trimmed() : QString());
        valores.sort();
        return valores;
    }
    QStringList estados() { return linhas(QStringLiteral("select unidade_id, statusmov from lprax004 order by unidade_id")); }
    QStringList diario() { return linhas(QStringLiteral("select competencia, status from lprax035 order by competencia")); }
    QStringList controle()
    {
        return linhas(QStringLiteral("select unidade_id, destino, status, nm_arquivo_exp from lprax055 order by destino, unidade_id"));
    }

    QString m_erro;
    QStringList m_mensagens;
};

TEST_F(ExportacaoTest, MovementExportCarriesTheConsistentEstablishmentsAndStampsThem)
{
    TInfoExport info = pedido();
    exporta(info);
    ASSERT_EQ(info.Resultado, 1) << m_erro.toStdString();
    // The consistent active one and the deactivated one; neither the
    // criticised establishment nor the one with a link still '1'.
    EXPECT_EQ(info.QtdEstabelecimentos, 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^VOLK1SP355030\\d{12}1220263170$")).match(info.NomeArquivo).hasMatch())
        << info.NomeArquivo.toStdString();
    // Only the checked archive stays, under its final name, with its
    // protocol.
    EXPECT_EQ(arquivosExportados(), (QStringList{QStringLiteral("exp_") + info.NomeArquivo + QStringLiteral(".qrp"),
                                                 info.NomeArquivo + QStringLiteral(".bck")}));

    const QStringList nomes = desempacota(pasta() + QStringLiteral("exporta/") + info.NomeArquivo + QStringLiteral(".bck"));
    for (const char *n : {"cprax000.xml", "tprax002.xml", "trprax02.xml", "lprax000.xml", "lprax004.xml", "lprax021.xml",
                          "lprax035.xml", "lprax037.xml", "lprax038.xml", "lprax055.xml"})
        EXPECT_TRUE(nomes.contains(QLatin1String(n))) << n;
    EXPECT_TRUE(nomes.contains(info.NomeArquivo.toLower() + QStringLiteral(".txt")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("exp_") + info.NomeArquivo.toLower() + QStringLiteral(".qrp")));

    EXPECT_EQ(coluna(QStringLiteral("lprax004"), QStringLiteral("unidade_id")), (QStringList{kOk, kDesativado}));
    // Links of the deactivated establishment stay home; the volk leads.
    EXPECT_EQ(coluna(QStringLiteral("lprax021"), QStringLiteral("prof_id")), QStringList{kProfOk});
    EXPECT_EQ(coluna(QStringLiteral("lprax021"), QStringLiteral("volk")), QStringList{QStringLiteral("2000001")});
    EXPECT_EQ(coluna(QStringLiteral("lprax018"), QStringLiteral("prof_id")), QStringList{kProfOk});
    EXPECT_EQ(coluna(QStringLiteral("lprax037"), QStringLiteral("unidade_id")), QStringList{kOk});
    // The minimum-team member with CBO 515105 is left out.
    EXPECT_EQ(coluna(QStringLiteral("lprax038"), QStringLiteral("prof_id")), QStringList{kProfOk});
    EXPECT_EQ(coluna(QStringLiteral("lprax035"), QStringLiteral("competencia")), QStringList{QStringLiteral("202612")});
    // The control rows this archive wrote travel in it, those left out too.
    EXPECT_EQ(coluna(QStringLiteral("lprax055"), QStringLiteral("unidade_id")),
              (QStringList{kOk, kCriticado, kVinc1, kDesativado}));

    EXPECT_EQ(estados(), (QStringList{kOk + QStringLiteral("|3"), kCriticado + QStringLiteral("|1"),
                                      kVinc1 + QStringLiteral("|2"), kDesativado + QStringLiteral("|3")}));
    EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax037")), QStringLiteral("3"));
    // Only the journal rows the archive carried are stamped.
    EXPECT_EQ(diario(), (QStringList{QStringLiteral("202611|2"), QStringLiteral("202612|3")}));
    // Left out: '3'; the deactivated one never sent gets a row only when it goes.
    const QString arq = info.NomeArquivo + QStringLiteral(".bck");
    EXPECT_EQ(controle(), (QStringList{kOk + QStringLiteral("|1|1|") + arq, kCriticado + QStringLiteral("|1|3|") + arq,
                                       kVinc1 + QStringLiteral("|1|3|") + arq, kDesativado + QStringLiteral("|1|1|") + arq}));
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'\n').toStdString();
}

TEST_F(ExportacaoTest, SecondExportToTheSameDestinationKeepsTheEarlierArchiveAsAlreadySent)
{
    TInfoExport primeiro = pedido();
    exporta(primeiro);
    ASSERT_EQ(primeiro.Resultado, 1) << m_erro.toStdString();
    // The link is corrected and checked: the establishment goes next time.
    executa(QStringLiteral("update lprax021 set statusmov = '2' where unidade_id = '%1'").arg(kVinc1));
    // Two exports within one minute share the archive name (the second one
    // goes to another folder); the rows of each archive are told apart by
    // the status all the same.
    TInfoExport segundo = pedido();
    segundo.PastaExportacao = pasta() + QStringLiteral("exporta2");
    ASSERT_TRUE(QDir().mkpath(segundo.PastaExportacao));
    exporta(segundo);
    ASSERT_EQ(segundo.Resultado, 1) << m_erro.toStdString();
    EXPECT_EQ(segundo.QtdEstabelecimentos, 1);
    const QString a1 = primeiro.NomeArquivo + QStringLiteral(".bck"), a2 = segundo.NomeArquivo + QStringLiteral(".bck");
    EXPECT_EQ(controle(), (QStringList{kOk + QStringLiteral("|1|2|") + a1, kCriticado + QStringLiteral("|1|3|") + a1,
                                       kVinc1 + QStringLiteral("|1|1|") + a2, kDesativado + QStringLiteral("|1|2|") + a1}));
}

// The archive is named to the minute: a second export of the same minute to
// the same folder is refused before it writes or stamps anything, and the
// first archive and its protocol stay as they were.
TEST_F(ExportacaoTest, SecondExportInTheSameMinuteNeverWritesOverTheFirst)
{
    // Both exports within one minute: started early enough in it.
    const int segundos = QTime::currentTime().second();
    if (segundos >= 45)
        QThread::sleep(static_cast<unsigned long>(61 - segundos));
    TInfoExport primeiro = pedido();
    exporta(primeiro);
    ASSERT_EQ(primeiro.Resultado, 1) << m_erro.toStdString();
    const QString arquivo = pasta() + QStringLiteral("exporta/") + primeiro.NomeArquivo + QStringLiteral(".bck");
    const auto conteudo = [](const QString &nome) {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray bck = conteudo(arquivo), qrp = conteudo(primeiro.ArquivoProtocolo);
    ASSERT_FALSE(bck.isEmpty());
    ASSERT_FALSE(qrp.isEmpty());
    const QStringList arquivos = arquivosExportados();

    executa(QStringLiteral("update lprax021 set statusmov = '2' where unidade_id = '%1'").arg(kVinc1));
    const QStringList estadosAntes = estados(), controleAntes = controle();
    TInfoExport segundo = pedido();
    exporta(segundo);
    ASSERT_EQ(segundo.NomeArquivo, primeiro.NomeArquivo) << "the minute turned between the exports";
    EXPECT_EQ(segundo.Resultado, 3);
    EXPECT_TRUE(m_erro.contains(QStringLiteral("Já existe na pasta de exportação o arquivo ") + primeiro.NomeArquivo
                                + QStringLiteral(".bck")))
        << m_erro.toStdString();
    EXPECT_TRUE(m_erro.contains(QStringLiteral("Aguarde o próximo minuto"))) << m_erro.toStdString();
    EXPECT_EQ(conteudo(arquivo), bck);
    EXPECT_EQ(conteudo(primeiro.ArquivoProtocolo), qrp);
    EXPECT_EQ(arquivosExportados(), arquivos);
    EXPECT_EQ(estados(), estadosAntes);
    EXPECT_EQ(controle(), controleAntes);

    // With the first archive moved away the same request goes out.
    ASSERT_TRUE(QFile::rename(arquivo, pasta() + QStringLiteral("guardado.bck")));
    ASSERT_TRUE(QFile::remove(primeiro.ArquivoProtocolo));
    TInfoExport terceiro = pedido();
    exporta(terceiro);
    EXPECT_EQ(terceiro.Resultado, 1) << m_erro.toStdString();
}

TEST_F(ExportacaoTest, ExportsToMappedManagerMunicipalityOrEstablishmentStampNothing)
{
    for (const QString &destino : {QStringLiteral("G"), QStringLiteral("M"), QStringLiteral("E")}) {
        SCOPED_TRACE(destino.toStdString());
        TInfoExport info = pedido(destino);
        info.Selecionados = destino == u"M" ? QStringLiteral("355030") : destino == u"E" ? kOk : QString();
        exporta(info);
        ASSERT_EQ(info.Resultado, 1) << m_erro.toStdString();
        EXPECT_EQ(estados(), (QStringList{kOk + QStringLiteral("|2"), kCriticado + QStringLiteral("|1"),
                                          kVinc1 + QStringLiteral("|2"), kDesativado + QStringLiteral("|2")}));
        // The journal of such an archive is never applied: it stays pending.
        EXPECT_EQ(diario(), (QStringList{QStringLiteral("202611|2"), QStringLiteral("202612|2")}));
        // "G", "M" and "E" are below a municipal manager: no control rows.
        EXPECT_EQ(controle(), QStringList{});
    }
}

TEST_F(ExportacaoTest, PendingDeletionExportsWithoutEstablishments)
{
    executa(QStringLiteral("update lprax004 set statusmov = '1'"));
    TInfoExport info = pedido();
    exporta(info);
    ASSERT_EQ(info.Resultado, 1) << m_erro.toStdString();
    EXPECT_EQ(info.QtdEstabelecimentos, 0);
    desempacota(pasta() + QStringLiteral("exporta/") + info.NomeArquivo + QStringLiteral(".bck"));
    EXPECT_EQ(coluna(QStringLiteral("lprax004"), QStringLiteral("unidade_id")), QStringList{});
    EXPECT_EQ(diario(), (QStringList{QStringLiteral("202611|2"), QStringLiteral("202612|3")}));
}

TEST_F(ExportacaoTest, NothingToExportGivesItsStatus)
{
    // Criticism 0500 once on a marked establishment blocks; twice it does not.
    executa(QStringLiteral("insert into trprax02 (unidade_id, ocorrencia) values ('%1', '0500')").arg(kOk));
    TInfoExport info = pedido();
    exporta(info);
    EXPECT_EQ(info.Resultado, 0);
    EXPECT_EQ(info.Status, 5);
    EXPECT_EQ(arquivosExportados(), QStringList{});
    executa(QStringLiteral("insert into trprax02 (unidade_id, ocorrencia) values ('%1', '0500')").arg(kOk));
    exporta(info);
    EXPECT_EQ(info.Resultado, 1) << m_erro.toStdString();

    // Nothing consistent left and no pending deletion of the competence.
    executa({QStringLiteral("delete from lprax035"), QStringLiteral("update lprax004 set statusmov = '1'")});
    TInfoExport vazio = pedido();
    exporta(vazio);
    EXPECT_EQ(vazio.Resultado, 0);
    EXPECT_EQ(vazio.Status, 3);
}

// Each failure after the packets leaves every status, the journal and the
// control rows as they were, and no archive under its final name.
TEST_F(ExportacaoTest, FailedExportChangesNoStatus)
{
    const struct {
        const char *caso;
        std::function<void(TInfoExport &)> prepara;
        int status;
    } casos[] = {
        {"export folder missing",
         [this](TInfoExport &i) { i.PastaExportacao = pasta() + QStringLiteral("naoexiste"); }, 0},
        {"check by unpacking fails",
         [this](TInfoExport &) {
             // The check unpacks into this folder of the work folder: a
             // plain file in its place makes it fail.
             QFile f(pasta() + QStringLiteral("trabalho/verificacao"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         6},
        {"team stamp fails",
         [this](TInfoExport &) {
             executa({QStringLiteral("create exception e_teste 'stamp refused'"),
                        QStringLiteral("create trigger t_teste for lprax037 before update as begin "
                                       "exception e_teste; end")});
         },
         0},
        {"journal stamp fails",
         [this](TInfoExport &) {
             executa({QStringLiteral("create exception e_teste2 'journal refused'"),
                        QStringLiteral("create trigger t_teste2 for lprax035 before update as begin "
                                       "exception e_teste2; end")});
         },
         0},
    };
    const QStringList estadosAntes = estados(), diarioAntes = diario();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TInfoExport info = pedido();
        c.prepara(info);
        exporta(info);
        EXPECT_EQ(info.Resultado, 3);
        EXPECT_EQ(info.Status, c.status);
        EXPECT_FALSE(m_erro.isEmpty());
        EXPECT_EQ(estados(), estadosAntes);
        EXPECT_EQ(diario(), diarioAntes);
        EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax037")), QStringLiteral("2"));
        EXPECT_EQ(controle(), QStringList{});
        EXPECT_EQ(arquivosExportados(), QStringList{});
        QFile::remove(pasta() + QStringLiteral("trabalho/verificacao"));
        for (const char *ddl : {"drop trigger t_teste", "drop exception e_teste", "drop trigger t_teste2",
                                "drop exception e_teste2"}) {
            try {
                executa(QLatin1String(ddl));
            } catch (const db::Error &) {
            }
        }
    }
}

// The check of the archive just packed proves each file it gives back equal
// to the one stored: damage that inflates cleanly (another archive under
// its name, one packet value changed, a packet missing) fails it as well as
// a damaged block or a cut archive. An archive packed elsewhere has its
// packets read through the packet reader.
// The work folder may be the system's temporary folder: an export leaves
// none of its files there, whether it went out or was refused, a file of
// the same name in another case does not stop it, and a second export in
// the same minute goes out too.
TEST_F(ExportacaoTest, AnExportLeavesNothingInItsWorkFolderAndTheNextOneGoesOut)
{
    const QString trabalho = pasta() + QStringLiteral("trabalho/");
    const auto restos = [&] { return QDir(trabalho).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); };
    // Nothing consistent: refused.
    executa(QStringLiteral("update lprax004 set statusmov = '1'"));
    executa(QStringLiteral("delete from lprax035"));
    TInfoExport recusado = pedido();
    exporta(recusado);
    EXPECT_EQ(recusado.Resultado, 0);
    EXPECT_EQ(restos(), QStringList{});

    executa(QStringLiteral("update lprax004 set statusmov = '2' where unidade_id = '%1'").arg(kOk));
    for (const char *outro : {"CPRAX000.XML", "Lprax004.xml"}) {
        QFile f(trabalho + QLatin1String(outro));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de outro programa");
    }
    TInfoExport primeiro = pedido();
    exporta(primeiro);
    ASSERT_EQ(primeiro.Resultado, 1) << m_erro.toStdString();
    EXPECT_EQ(restos(), QStringList{});

    executa(QStringLiteral("update lprax004 set statusmov = '2' where unidade_id = '%1'").arg(kOk));
    TInfoExport segundo = pedido();
    segundo.PastaExportacao = pasta() + QStringLiteral("exporta2");
    ASSERT_TRUE(QDir().mkpath(segundo.PastaExportacao));
    exporta(segundo);
    EXPECT_EQ(segundo.Resultado, 1) << m_erro.toStdString();
    EXPECT_EQ(restos(), QStringList{});
    EXPECT_TRUE(QFileInfo::exists(pasta() + QStringLiteral("exporta2/") + segundo.NomeArquivo + QStringLiteral(".bck")));
}

TEST_F(ExportacaoTest, CheckByUnpackingRefusesWhatWasNotPacked)
{
    const QString trabalho = pasta() + QStringLiteral("trabalho/");
    auto campo = [](const char *nome, int largura) {
        packet::Field f;
        f.name = QLatin1String(nome);
        f.width = largura;
        return f;
    };
    const QList<packet::Field> campos = {campo("UNIDADE_ID", 13), campo("STATUSMOV", 1)};
    // The work packets, one status given.
    auto gravaPacotes = [&](const QString &status, bool comCprax) {
        QList<packet::Row> linhas;
        for (int i = 0; i < 50; ++i)
            linhas.append({QStringLiteral("35503020%1").arg(i, 5, 10, QLatin1Char('0')), i == 7 ? status : QStringLiteral("2")});
        ASSERT_TRUE(packet::writeFile(trabalho + QStringLiteral("lprax004.xml"), campos, linhas));
        if (comCprax) {
            ASSERT_TRUE(packet::writeFile(trabalho + QStringLiteral("cprax000.xml"), campos, {{kOk, QStringLiteral("2")}}));
        }
    };
    auto empacotaAParte = [&](const QString &status, bool comCprax, const QString &arquivo) {
        gravaPacotes(status, comCprax);
        QStringList lista;
        for (const char *n : {"cprax000.xml", "lprax004.xml"})
            if (QFile::exists(trabalho + QLatin1String(n)))
                lista << trabalho + QLatin1String(n);
        TBackupFile b;
        b.OnError = [](TBackupFile &, int, const QString &) {};
        ASSERT_TRUE(b.Backup(lista, arquivo));
        for (const QString &a : std::as_const(lista))
            QFile::remove(a);
    };
    const QString original = pasta() + QStringLiteral("original.bck");
    const QString outro = pasta() + QStringLiteral("outro.bck");
    const QString semCprax = pasta() + QStringLiteral("semcprax.bck");
    empacotaAParte(QStringLiteral("3"), true, outro);
    empacotaAParte(QStringLiteral("2"), false, semCprax);
    TInfoExport info = pedido();
    info.NomeArquivo = QStringLiteral("VOLKTESTE");
    gravaPacotes(QStringLiteral("2"), true);
    const QString empacotado = pasta() + QStringLiteral("exporta/VOLKTESTE.bck.tmp");
    ASSERT_TRUE(mov->EmpacotaExportacao(info, empacotado));
    ASSERT_TRUE(QFile::copy(empacotado, original));
    const QByteArray bytes = [&] {
        QFile f(original);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_GT(bytes.size(), 100);
    auto grava = [](const QString &caminho, const QByteArray &conteudo) {
        QFile::remove(caminho);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    QByteArray trocado = bytes;
    trocado[trocado.size() - 20] = char(trocado[trocado.size() - 20] ^ 0x55);
    auto conteudo = [](const QString &caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    const struct {
        const char *caso;
        QString arquivo;     // where the archive is checked
        QByteArray conteudo; // what stands there
        bool aceito;
    } casos[] = {
        {"the archive as packed", empacotado, bytes, true},
        {"a byte of a block changed", empacotado, trocado, false},
        {"cut short", empacotado, bytes.left(bytes.size() - 30), false},
        {"another archive, one value changed", empacotado, conteudo(outro), false},
        {"a packet missing", empacotado, conteudo(semCprax), false},
        {"packed elsewhere, whole", pasta() + QStringLiteral("copia.bck"), bytes, true},
        {"packed elsewhere, a byte changed", pasta() + QStringLiteral("copia.bck"), trocado, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        grava(c.arquivo, c.conteudo);
        EXPECT_EQ(mov->VerificaArquivoBck(c.arquivo), c.aceito);
        EXPECT_FALSE(QFileInfo::exists(trabalho + QStringLiteral("verificacao")));
    }
}

// The consistency summary counts a professional ready exactly when the
// export sends him: one linked at a criticised and two consistent
// establishments goes through the consistent ones; one linked only where
// the establishment is criticised stays, rejected by it.
TEST_F(ExportacaoTest, TheSummaryCountsReadyTheProfessionalsTheExportSends)
{
    const QString ok2 = QStringLiteral("3550302000005");
    const QString tres = QStringLiteral("3000000000300000"), criticado = QStringLiteral("4000000000400000");
    estabelecimento(ok2, QStringLiteral("2000005"), QStringLiteral("355030"), QStringLiteral("POSTO OESTE"));
    profissional(tres, QStringLiteral("ANA SOUZA"));
    profissional(criticado, QStringLiteral("RUI LIMA"));
    for (const QString &u : {kCriticado, kOk, ok2})
        vinculo(u, tres);
    vinculo(kCriticado, criticado);
    // The consistency run left its row at the criticised establishment;
    // the professionals passed their own check but the one linked where a
    // link is still criticised.
    executa({QStringLiteral("insert into trprax02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                            "unidade_no) values ('%1', 'MOD_BAS', 'X', '1', '0035', 'X', '')")
                 .arg(kCriticado),
             QStringLiteral("update lprax018 set statusmov = '2'"),
             QStringLiteral("update lprax018 set statusmov = '1' where prof_id = '%1'").arg(kProfVinc1)});
    TInfoRl resumo;
    cons->ContaSituacaoRozorovencia(resumo);

    TInfoExport info = pedido();
    exporta(info);
    ASSERT_EQ(info.Resultado, 1) << m_erro.toStdString();
    desempacota(pasta() + QStringLiteral("exporta/") + info.NomeArquivo + QStringLiteral(".bck"));
    const QStringList enviados = coluna(QStringLiteral("lprax018"), QStringLiteral("prof_id"));
    EXPECT_EQ(enviados, (QStringList{kProfOk, tres}));
    EXPECT_EQ(resumo.info3, QString::number(enviados.size())) << "professionals ready";
    EXPECT_EQ(resumo.info6, QStringLiteral("1")) << "professionals rejected by their establishments";
}
