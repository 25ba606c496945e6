// The movement import's test fixture: a municipal manager's base exported
// to the state, and the fresh state installation that receives the archive;
// helpers that unpack an archive, change it and pack it again.
#pragma once

#include "MovimentoFixture.h"
#include "uAtualizaBases.h"
#include "uBackupFile.h"
#include "uPacoteXml.h"
#include "uSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace importacao {

// An establishment id is the municipality code followed by a seven-digit code: '355030' and
// '2000001' give '3550302000001'. baseDoMunicipio() passes estabelecimento() both parts beside the
// id, so the three must agree when one changes.
inline const QString kOk = QStringLiteral("3550302000001");
inline const QString kDesativado = QStringLiteral("3550302000004");
inline const QString kVizinho = QStringLiteral("3550402000009"); // another municipality's establishment
inline const QString kProfOk = QStringLiteral("1000000000100000");
inline const QString kProfVizinho = QStringLiteral("2000000000200000"); // works for the neighbour alone

// Columns the import sets itself, whatever the peer's values.
inline const QStringList kColunasDoImport = {QStringLiteral("statusmov"), QStringLiteral("dt_validacao"),
                                      QStringLiteral("usuario"), QStringLiteral("data_atu"),
                                      QStringLiteral("status"), QStringLiteral("statusequp"),
                                      QStringLiteral("statusconj"), QStringLiteral("statusdial"),
                                      QStringLiteral("statusqmr"), QStringLiteral("statushem"),
                                      QStringLiteral("statusleit"), QStringLiteral("statuspns"),
                                      QStringLiteral("checksum")};

// Builds a text field for tests that add a column to a packet. CampoDataHora() starts from the
// same field with width 0 and then replaces the type.
inline packet::Field Campo(const char *nome, int largura = 31)
{
    packet::Field f;
    f.name = QString::fromLatin1(nome);
    f.type = packet::FieldType::String;
    f.width = largura;
    return f;
}

// A date-time field of a packet, and the value the fixture's rows carry.
inline packet::Field CampoDataHora(const char *nome)
{
    packet::Field f = Campo(nome, 0);
    f.type = packet::FieldType::DateTime;
    return f;
}
// Must equal the timestamp '2015-01-10 00:00:00' that baseDoMunicipio() writes into data_atu;
// change both together.
inline const QDateTime kDataAtu(QDate(2015, 1, 10), QTime(0, 0));

} // namespace importacao

using namespace importacao;

// The usual order in a test is exportaParaOEstado(), then estado(), then importa(), with altera()
// before importa() when the archive has to differ. The export step swaps the databases for fresh
// ones, so estado() has to come after it, and m_origem keeps what the municipal base held for
// later comparison.
class ImportacaoTest : public MovimentoTest {
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        // The handler belongs to the packet namespace, not to this object, so it would outlive the
        // test. TearDown() therefore puts an empty one back before the base class cleans up.
        packet::setMessageHandler([](const QString &) {});
    }
    void TearDown() override
    {
        packet::setMessageHandler({});
        MovimentoTest::TearDown();
    }

    QString trabalho() const { return pasta() + QStringLiteral("trabalho"); }

    // The reference rows both installations share.
    void referencias()
    {
        competencia(QStringLiteral("202612"));
        municipio(QStringLiteral("355030"));
        municipio(QStringLiteral("355040"));
        // The rows written with "update or insert ... matching" go in whether or not the base
        // already holds that code, so they also work on databases that come with reference rows.
        executa({QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('515105', 'AGENTE')"),
                 QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225125', 'MEDICO')"),
                 QStringLiteral("insert into nprax058 (ind_vinc, ds_subvinculo) values ('010101', 'VINCULO')"),
                 QStringLiteral("update or insert into nprax046 (tp_equipe, ds_equipe) values ('70', 'ESF') "
                                "matching (tp_equipe)"),
                 QStringLiteral("update or insert into nprax006 (cod_esfadm, descricao) values ('01', 'FEDERAL') "
                                "matching (cod_esfadm)"),
                 QStringLiteral("update or insert into nprax007 (cod_ativid, descricao) values ('04', 'NENHUMA') "
                                "matching (cod_ativid)"),
                 QStringLiteral("update or insert into nprax010 (tp_unid_id, descricao) values ('02', 'CENTRO') "
                                "matching (tp_unid_id)")});
    }
    // The reference codes every real establishment carries.
    void completa(const QString &unidadeId)
    {
        // Call it after estabelecimento(): with no row for the id, the update changes nothing and
        // reports no error.
        executa(QStringLiteral("update lprax004 set cod_esfadm = '01', cod_ativ = '04', tp_unid_id = '02', "
                               "sigestgest = 'SP' where unidade_id = '%1'").arg(unidadeId));
    }

    // A municipal manager's base: two establishments it sends, one
    // professional with a link, a team with a member and a pending
    // deletion in the journal.
    void baseDoMunicipio()
    {
        gravaGestor(QStringLiteral("3"), QStringLiteral("355030"));
        referencias();
        estabelecimento(kOk, QStringLiteral("2000001"), QStringLiteral("355030"));
        estabelecimento(kDesativado, QStringLiteral("2000004"), QStringLiteral("355030"), QStringLiteral("POSTO LESTE"));
        completa(kOk);
        completa(kDesativado);
        profissional(kProfOk);
        vinculo(kOk, kProfOk);
        // The updates of lprax018, lprax021, lprax037 and lprax038 have no where clause and touch
        // every row, so they must follow the calls and inserts that create those rows. A row added
        // later, for instance by `mais`, keeps its own date and user. The deletion in lprax035
        // names 3550302999999, an establishment not created here.
        executa({QStringLiteral("update lprax018 set data_atu = timestamp '2015-01-10 00:00:00', usuario = 'JOAO'"),
                 QStringLiteral("update lprax021 set data_atu = timestamp '2015-01-10 00:00:00', usuario = 'JOAO'"),
                 QStringLiteral("update lprax004 set cd_motivo_desab = '01' where unidade_id = '%1'").arg(kDesativado),
                 QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, statusmov) "
                                "values ('355030', '0001', 1, '%1', '2')")
                     .arg(kOk),
                 QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                                "fl_equipeminima) values ('355030', '0001', 1, '%1', '%2', '225125', '1')")
                     .arg(kProfOk, kOk),
                 QStringLiteral("insert into lprax035 (no_tabela, comp_chv1, status, statusmov, competencia, unidade_id, cod_mun) "
                                "values ('lprax004', '3550302999999', '2', '2', '202612', '3550302999999', '355030')"),
                 QStringLiteral("update lprax037 set data_atu = timestamp '2015-01-10 00:00:00', usuario = 'JOAO', "
                                "tp_equipe = '70', nu_ch_amb_uom = 0"),
                 QStringLiteral("update lprax038 set data_atu = timestamp '2015-01-10 00:00:00', usuario = 'JOAO'")});
    }

    // Exports the municipal base to the state and keeps the archive aside;
    // the installation is then a fresh one of a state manager.
    QString exportaParaOEstado(const std::function<void()> &mais = {})
    {
        // `mais` runs after the base is filled and before conecta(), so a test can add or alter
        // rows that the export will then see.
        baseDoMunicipio();
        if (mais)
            mais();
        conecta();
        EXPECT_TRUE(QDir().mkpath(trabalho()));
        EXPECT_TRUE(QDir().mkpath(pasta() + QStringLiteral("exporta")));
        mov->DefinePastaTrabalho(trabalho());
        TInfoExport info;
        info.NomeDestino = QStringLiteral("ESTADO");
        info.CodDestino = QStringLiteral("1");
        info.TipoExportacao = QStringLiteral("0");
        info.PastaExportacao = pasta() + QStringLiteral("exporta");
        QString erro;
        // The outcome comes back in `info`: Resultado is 1 on success, and NomeArquivo, which the
        // test did not set, names the archive to pick up. The text in `erro` is shown only when
        // the check fails.
        mov->ExportaMovimento(info, nullptr, erro, nullptr);
        EXPECT_EQ(info.Resultado, 1) << erro.toStdString();
        const QString origem = pasta() + QStringLiteral("exporta/") + info.NomeArquivo + QStringLiteral(".bck");
        // The kept copy has its name and extension in capitals, while the export's own file ends
        // in ".bck". altera() allows for this by lowering the name when it looks for the text
        // inside.
        const QString guardado = pasta() + QStringLiteral("recebidos/") + info.NomeArquivo.toUpper() + QStringLiteral(".BCK");
        QDir().mkpath(pasta() + QStringLiteral("recebidos"));
        // QFile::copy neither creates folders nor overwrites, so the folder is made first, and a
        // second export giving the same name within one test would fail here.
        EXPECT_TRUE(QFile::copy(origem, guardado));
        // The dump needs the municipal base still connected and in place. It has to come before
        // desliga() and before the template databases replace the data.
        m_origem = dumps();
        desliga();
        m_pasta.copyDatabases(QStringLiteral(ZARVO_BINARY_DIR "/templates/"));
        return guardado;
    }

    // The state installation that receives: its manager and references.
    void estado(bool servidor = false)
    {
        // Expects the fresh databases that exportaParaOEstado() leaves. The manager differs from
        // the municipal one in both values: '1' and '350000' here, '3' and '355030' there.
        gravaGestor(QStringLiteral("1"), QStringLiteral("350000"));
        referencias();
        if (servidor)
            conectaServidor();
        else
            conecta();
        QDir().mkpath(trabalho());
        mov->DefinePastaTrabalho(trabalho());
    }

    // Every row of the registry tables an archive can reach, with the
    // columns the import sets left out.
    QStringList dumps(const QStringList &semColunas = kColunasDoImport)
    {
        QStringList todas;
        for (const char *t : {"lprax004", "lprax005", "lprax018", "lprax021", "lprax035", "lprax037", "lprax038",
                              "lprax068", "lprax012", "tprax002", "lprax023", "lprax024"}) {
            // The result is dereferenced without a check, so a table added to the list above must
            // exist in the schema.
            const schema::Tabela *tab = schema::BuscaTabela(QLatin1String(t));
            QStringList cols;
            for (const schema::Coluna &c : schema::ColunasNaBase(*tab, schema::Base::Principal))
                if (!semColunas.contains(QString::fromLatin1(c.nome), Qt::CaseInsensitive))
                    cols << QString::fromLatin1(c.nome);
            // Sorting by the first six kept columns, or by all of them when a table has fewer,
            // makes dumps of two bases comparable although their rows were inserted in different
            // orders. With four columns kept, the four are the sort key.
            const QStringList rows =
                linhas(QStringLiteral("select ") + cols.join(u',') + QStringLiteral(" from ") + QLatin1String(t)
                       + QStringLiteral(" order by ") + cols.mid(0, std::min<qsizetype>(cols.size(), 6)).join(u','));
            // The table name leads each line, as in "lprax004:...", so equal values in two tables
            // stay distinct and a failed comparison shows where it differs.
            for (const QString &r : rows)
                todas << QLatin1String(t) + u':' + r;
        }
        return todas;
    }

    // Unpacks an archive, lets `muda` change its files, packs it again
    // under the same name into `destino`.
    QString altera(const QString &arquivo, const std::function<void(const QString &pasta)> &muda,
                   const QString &nome = QString())
    {
        // The folder is emptied first because everything found in it is packed below; files left
        // from an earlier call would otherwise slip into the new archive.
        const QString aberto = pasta() + QStringLiteral("aberto/");
        QDir(aberto).removeRecursively();
        QDir().mkpath(aberto);
        TBackupFile b;
        // Errors are silenced here and judged by the return value instead, which the EXPECT_TRUE
        // checks.
        b.OnError = [](TBackupFile &, int, const QString &) {};
        EXPECT_TRUE(b.Restore(arquivo, aberto));
        muda(aberto);
        const QString novo = pasta() + QStringLiteral("alterados/") + (nome.isEmpty() ? QFileInfo(arquivo).fileName() : nome);
        QDir().mkpath(pasta() + QStringLiteral("alterados"));
        QFile::remove(novo);
        // The text goes by the archive's name.
        const QString txtVelho = aberto + QFileInfo(arquivo).completeBaseName().toLower() + QStringLiteral(".txt");
        // For example, ABC.BCK repacked with `nome` XYZ.BCK has its abc.txt renamed to xyz.txt.
        // Without `nome` the text keeps its name, and a text that `muda` deleted is simply not
        // renamed.
        if (!nome.isEmpty() && QFileInfo::exists(txtVelho))
            QFile::rename(txtVelho, aberto + QFileInfo(novo).completeBaseName().toLower() + QStringLiteral(".txt"));
        // The folder is listed only after `muda` and the rename, so files that `muda` added are
        // packed and files it removed are left out.
        QStringList arquivos;
        for (const QString &n : QDir(aberto).entryList(QDir::Files))
            arquivos << aberto + n;
        TBackupFile w;
        w.OnError = [](TBackupFile &, int, const QString &) {};
        EXPECT_TRUE(w.Backup(arquivos, novo));
        return novo.toUpper() == novo ? novo : novo;
    }
    // One packet of an unpacked archive: read, changed, written back.
    static void mudaPacote(const QString &pasta, const char *tabela,
                           const std::function<void(packet::Packet &)> &muda)
    {
        // ASSERT macros need a function returning void, and they leave only this function: after a
        // failed read `muda` is not called and nothing is written, but the calling test goes on.
        // Fields and rows are both written back, so `muda` may change either.
        packet::Packet p;
        const QString arq = pasta + QLatin1String(tabela) + QStringLiteral(".xml");
        ASSERT_TRUE(packet::readFile(arq, p));
        muda(p);
        ASSERT_TRUE(packet::writeFile(arq, p.fields, p.rows));
    }
    static void mudaTexto(const QString &pasta, const std::function<void(QStringList &)> &muda)
    {
        const QStringList txts = QDir(pasta).entryList({QStringLiteral("*.txt")}, QDir::Files);
        ASSERT_EQ(txts.size(), 1);
        QFile f(pasta + txts.first());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character and back, so lines that `muda` leaves alone
        // return to the file byte for byte.
        QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        f.close();
        // A text ending in a line break splits into one empty item too many: "A\r\nB\r\n" gives
        // "A", "B" and "". Dropping it shows `muda` only real lines and keeps the write below,
        // which adds the final break itself, from growing the file by a blank line each time.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        muda(linhas);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    static void defineCampo(packet::Packet &p, int linha, const char *campo, const QString &valor)
    {
        // `linha` counts from zero and is not checked, so the packet must have that row. A
        // misspelt field name stops here and is printed.
        const int i = p.fieldIndex(QLatin1String(campo));
        ASSERT_GE(i, 0) << campo;
        p.rows[linha][i] = valor;
    }

    int importa(const QString &arquivo, const QString &modo = QStringLiteral("E"))
    {
        TArquivoImportacao a;
        a.Arquivo = arquivo;
        int codigo = -1;
        // A refused file returns the validation's code and the import never runs; otherwise the
        // import's own result is returned. A result of -1 after a refusal means that validation
        // left the code unset or chose that value itself.
        if (!mov->ValidaArquivoImportacao(a, codigo))
            return codigo;
        // These four values are filled for the call and dropped; a test that wants them has to
        // call `mov` directly.
        int e = 0, p = 0, v = 0, t = 0;
        return mov->ImportaArquivoMovimento(nullptr, nullptr, a, modo, e, p, v, t);
    }

    // Empty until exportaParaOEstado() has run. It was taken with the default columns left out, so
    // compare it with a dumps() call that uses the same default.
    QStringList m_origem;
};

