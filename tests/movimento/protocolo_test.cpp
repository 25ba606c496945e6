// The export protocol: its page file beside the archive and inside it, its
// text as the golden file, the kinds of an upward and a downward export, the
// establishments already sent by an earlier archive of the competence, and
// an export whose protocol cannot be written.
#include "MovimentoFixture.h"
#include "RelatoriosTeste.h"

#include "uBackupFile.h"
#include "uRlPaginas.h"
#include "uRlSaida.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kOk = QStringLiteral("3550302000001");
const QString kNorte = QStringLiteral("3550302000002");
const QString kSul = QStringLiteral("3550302000003");
const QString kProf = QStringLiteral("1000000000100000");

QString Le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each line's words joined by one blank, empty lines left out.
QString Simples(const QString &t)
{
    QStringList r;
    for (const QString &l : t.split(u'\n'))
        if (!l.simplified().isEmpty())
            r << l.simplified();
    return r.join(u'\n');
}

} // namespace

class ProtocoloTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        gravaGestor(QStringLiteral("3"), QStringLiteral("355030"));
        competencia(QStringLiteral("202612"));
        estabelecimento(kOk, QStringLiteral("2000001"), QStringLiteral("355030"), QStringLiteral("POSTO CENTRAL"));
        estabelecimento(kNorte, QStringLiteral("2000002"), QStringLiteral("355030"), QStringLiteral("POSTO NORTE"));
        estabelecimento(kSul, QStringLiteral("2000003"), QStringLiteral("355030"), QStringLiteral("POSTO SUL"));
        profissional(kProf);
        vinculo(kOk, kProf);
        executa({QStringLiteral("update lprax004 set statusmov = '1' where unidade_id = '%1'").arg(kNorte),
                 QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('70', 'ESF - EQUIPE DE SAUDE "
                                "DA FAMILIA')"),
                 QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, statusmov, "
                                "tp_equipe, nm_referencia) values ('355030', '0001', 1, '%1', '2', '70', "
                                "'EQUIPE AZUL')")
                     .arg(kOk),
                 // A deletion of the competence never exported, and one
                 // exported on 05/12/2026.
                 QStringLiteral("insert into lprax035 (no_tabela, comp_chv1, no_estab, status, statusmov, "
                                "competencia, unidade_id) values ('LPRAX004', '2999999', 'POSTO EXTINTO', '2', '2', "
                                "'202612', '3550302999999')"),
                 QStringLiteral("insert into lprax035 (no_tabela, comp_chv1, no_estab, status, statusmov, "
                                "competencia, unidade_id, dt_export) values ('LPRAX004', '2888888', 'POSTO "
                                "ANTIGO', '3', '3', '202612', '3550302888888', date '2026-12-05')")});
        conecta();
        ASSERT_TRUE(QDir().mkpath(pasta() + QStringLiteral("trabalho")));
        ASSERT_TRUE(QDir().mkpath(pasta() + QStringLiteral("exporta")));
        mov->DefinePastaTrabalho(pasta() + QStringLiteral("trabalho"));
    }

    TInfoExport pedido(const QString &destino = QStringLiteral("1"))
    {
        TInfoExport info;
        info.NomeDestino = QStringLiteral("Secretaria Estadual");
        info.CodDestino = destino;
        info.TipoExportacao = QStringLiteral("0");
        info.PastaExportacao = pasta() + QStringLiteral("exporta");
        return info;
    }
    void exporta(TInfoExport &info)
    {
        m_erro.clear();
        mov->ExportaMovimento(info, nullptr, m_erro, nullptr);
    }
    // The protocol's page file as text, with what changes from run to run
    // (the printing and export moments, the archive's name, today) replaced.
    QString texto(const QString &qrp, const TInfoExport &info)
    {
        rl::TPaginasRl paginas;
        QString erro;
        EXPECT_TRUE(rl::LeArquivoPaginas(qrp, paginas, erro)) << erro.toStdString();
        const QString txt = pasta() + QStringLiteral("protocolo.txt");
        testsupport::ConfereTextosCabem(paginas);
        EXPECT_TRUE(rl::GravaTexto(paginas, txt, erro)) << erro.toStdString();
        QString t = Le(txt);
        t.replace(info.NomeArquivo, QStringLiteral("<ARQUIVO>"));
        t.replace(QRegularExpression(QStringLiteral("Data: \\d\\d/\\d\\d/\\d{4}")), QStringLiteral("Data: DD/MM/AAAA"));
        t.replace(QRegularExpression(QStringLiteral("Hora: \\d\\d:\\d\\d:\\d\\d")), QStringLiteral("Hora: HH:MM:SS"));
        t.replace(QRegularExpression(QStringLiteral("exportação : \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d")),
                  QStringLiteral("exportação : DD/MM/AAAA HH:MM"));
        // Today's date in the lines, after the header's and the export's.
        t.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<HOJE>"));
        return t;
    }

    QString m_erro;
};

TEST_F(ProtocoloTest, UpwardExportProtocolIsBesideAndInsideTheArchiveAsTheGoldenText)
{
    TInfoExport info = pedido();
    exporta(info);
    ASSERT_EQ(info.Resultado, 1) << m_erro.toStdString();
    const QString qrp = pasta() + QStringLiteral("exporta/exp_") + info.NomeArquivo + QStringLiteral(".qrp");
    EXPECT_EQ(info.ArquivoProtocolo, qrp);
    ASSERT_TRUE(QFile::exists(qrp));
    // The result table is left empty.
    EXPECT_EQ(conta(QStringLiteral("trprax09")), 0);

    // The archive carries the same page file.
    const QString lido = pasta() + QStringLiteral("lido");
    QDir().mkpath(lido);
    TBackupFile b;
    b.OnError = [](TBackupFile &, int, const QString &) {};
    ASSERT_TRUE(b.Restore(pasta() + QStringLiteral("exporta/") + info.NomeArquivo + QStringLiteral(".bck"), lido));
    QFile dentro(lido + QStringLiteral("/exp_") + info.NomeArquivo.toLower() + QStringLiteral(".qrp"));
    ASSERT_TRUE(dentro.open(QIODevice::ReadOnly));
    QFile fora(qrp);
    ASSERT_TRUE(fora.open(QIODevice::ReadOnly));
    EXPECT_EQ(dentro.readAll(), fora.readAll());

    const QString t = texto(qrp, info);
    const QString golden = QStringLiteral(ZARVO_FIXTURES_DIR "/movimento/protocolo_exportacao.txt");
    if (qEnvironmentVariableIsSet("ZARVO_GRAVA_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(t.toUtf8());
    }
    EXPECT_EQ(t.toStdString(), Le(golden).toStdString());
}

TEST_F(ProtocoloTest, SecondExportListsTheEarlierArchiveAndDownwardExportListsTheMarked)
{
    TInfoExport primeiro = pedido();
    exporta(primeiro);
    ASSERT_EQ(primeiro.Resultado, 1) << m_erro.toStdString();
    // POSTO NORTE is corrected and checked: it goes in the second archive;
    // the two of the first one are listed as already sent in it.
    executa(QStringLiteral("update lprax004 set statusmov = '2' where unidade_id = '%1'").arg(kNorte));
    // Another folder: an archive of the same minute is never written over.
    TInfoExport segundo = pedido();
    segundo.PastaExportacao = pasta() + QStringLiteral("exporta2");
    ASSERT_TRUE(QDir().mkpath(segundo.PastaExportacao));
    exporta(segundo);
    ASSERT_EQ(segundo.Resultado, 1) << m_erro.toStdString();
    QString t = Simples(texto(segundo.ArquivoProtocolo, segundo));
    const QString jaExportados =
        QStringLiteral("ESTABELECIMENTO(S) JÁ EXPORTADO(S) NA COMPETÊNCIA : 12/2026");
    ASSERT_TRUE(t.contains(jaExportados)) << t.toStdString();
    const QString depois = t.mid(t.indexOf(jaExportados));
    EXPECT_TRUE(depois.contains(QStringLiteral("2000001 - POSTO CENTRAL"))) << t.toStdString();
    EXPECT_TRUE(depois.contains(QStringLiteral("2000003 - POSTO SUL"))) << t.toStdString();
    // The earlier archive's name (the same as this one's: another folder,
    // the same minute) prints whole on its establishment's line.
    const QString linhaCentral =
        depois.mid(depois.indexOf(QStringLiteral("2000001 - POSTO CENTRAL"))).section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(linhaCentral.endsWith(QStringLiteral("<ARQUIVO>.bck"))) << t.toStdString();
    const QString neste = t.mid(t.indexOf(QStringLiteral("EXPORTADO(S) NESTE ARQUIVO")));
    EXPECT_TRUE(neste.section(QStringLiteral("TOTAL : "), 0, 0).contains(QStringLiteral("2000002 - POSTO NORTE")));
    EXPECT_TRUE(neste.contains(QStringLiteral("TOTAL : 1\n"))) << neste.toStdString();

    // Downward (a municipal manager to an establishment): kind 4 from the
    // marked establishments, no control kinds.
    executa(QStringLiteral("update lprax004 set statusmov = '2'"));
    TInfoExport baixo = pedido(QStringLiteral("E"));
    baixo.NomeDestino = QStringLiteral("Estabelecimento");
    baixo.Selecionados = kSul;
    exporta(baixo);
    ASSERT_EQ(baixo.Resultado, 1) << m_erro.toStdString();
    t = Simples(texto(baixo.ArquivoProtocolo, baixo));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo : Estabelecimento"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ESTABELECIMENTO(S) EXPORTADO(S) NESTE ARQUIVO :\nVOLK\n2000003 - POSTO SUL\n"
                                          "TOTAL : 1")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("JÁ EXPORTADO")));
    EXPECT_FALSE(t.contains(QStringLiteral("NÃO EXPORTADO(S) :")));
}

// A protocol that cannot be written fails the export like any other step:
// nothing stamped, no control rows, no archive and no page file left.
TEST_F(ProtocoloTest, ProtocolThatCannotBeWrittenFailsTheExport)
{
    executa({QStringLiteral("create exception e_protocolo 'protocol refused'"),
             QStringLiteral("create trigger t_protocolo for trprax09 before insert as begin exception e_protocolo; "
                            "end")});
    const QStringList antes = linhas(QStringLiteral("select unidade_id, statusmov from lprax004 order by unidade_id"));
    TInfoExport info = pedido();
    exporta(info);
    EXPECT_EQ(info.Resultado, 3);
    EXPECT_FALSE(m_erro.isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("select unidade_id, statusmov from lprax004 order by unidade_id")), antes);
    EXPECT_EQ(conta(QStringLiteral("lprax055")), 0);
    EXPECT_EQ(QDir(pasta() + QStringLiteral("exporta")).entryList(QDir::Files), QStringList{});
}

// A deleted establishment with a long key and a long name makes a line
// longer than the protocol's column: the table keeps its first 80
// characters, which go on in a second line of the column; the export goes
// on.
TEST_F(ProtocoloTest, LongDeletedEstablishmentLineIsCutNotAFailure)
{
    const QString chave = QStringLiteral("3550302777777000000000000000001");
    const QString nome = QString(60, u'X');
    executa(QStringLiteral("insert into lprax035 (no_tabela, comp_chv1, no_estab, status, statusmov, competencia, "
                           "unidade_id) values ('LPRAX004', '%1', '%2', '2', '2', '202612', '%1')")
                .arg(chave, nome));
    TInfoExport info = pedido();
    exporta(info);
    ASSERT_EQ(info.Resultado, 1) << m_erro.toStdString();
    const QString t = Simples(texto(info.ArquivoProtocolo, info));
    const QString linha = (chave + QStringLiteral(" - ") + nome).left(80);
    EXPECT_FALSE(t.contains(linha)) << t.toStdString();
    // The date column stands beside the first line.
    EXPECT_TRUE(t.contains(QStringLiteral("%1 - <HOJE>\n%2\n").arg(chave, linha.mid(chave.size() + 3))))
        << t.toStdString();
}
